#pragma once
// The XML inside spreadsheet files, read as a stream of events through expat: the member is fed
// piece by piece as it is inflated and never held whole. A document with a DOCTYPE is refused, so
// no entity besides the predefined and numeric ones is ever declared or expanded.
#include <functional>
#include <memory>
#include <string_view>

namespace kw {

// The attributes of a start tag, by name without namespace prefix ("id" for "r:id").
class XmlAttributes {
 public:
  explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}
  // The decoded value; "" when absent.
  std::string_view Get(std::string_view localName) const;

 private:
  const char** pairs_;
};

// Names come without namespace prefix ("c" for "x:c"). Text may arrive in several pieces. A
// handler that returns false stops the parser: no further events, Stopped() is true.
struct XmlHandlers {
  std::function<bool(std::string_view name, const XmlAttributes& attributes)> start = {};
  std::function<bool(std::string_view name)> end = {};
  std::function<bool(std::string_view text)> text = {};
};

class XmlParser {
 public:
  explicit XmlParser(XmlHandlers handlers);
  ~XmlParser();
  XmlParser(const XmlParser&) = delete;
  XmlParser& operator=(const XmlParser&) = delete;

  // False when the document is malformed (or cut, with last set) or a handler stopped it; no
  // handler is called after that.
  bool Feed(std::string_view piece, bool last);
  bool Stopped() const { return stopped_; }

 private:
  void Stop();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  XmlHandlers handlers_;
  bool stopped_ = false;
  bool failed_ = false;
};

}  // namespace kw
