#pragma once
// A small pull reader for the XML inside spreadsheet files: elements, attributes and text with the
// predefined and numeric entities. No DTD is read and no other entity is expanded.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kw {

class XmlStream {
 public:
  enum class Token { Start, End, Text, Finished, Error };

  explicit XmlStream(std::string_view text) : text_(text) {}

  // An empty element gives Start and then End. Finished only after every element was closed;
  // a document cut in the middle or malformed gives Error (and Error from then on).
  Token Next();

  // The element's name without its namespace prefix ("c" for "x:c"), for Start and End.
  std::string_view Name() const;
  // The decoded text of a Text token.
  const std::string& Text() const { return value_; }
  // The decoded value of the current Start element's attribute by name without prefix; "" if absent.
  std::string Attribute(std::string_view localName) const;
  int Depth() const { return int(open_.size()); }

 private:
  Token ReadTag();
  std::string_view text_;
  std::size_t pos_ = 0;
  std::string value_;
  std::string_view name_;
  std::vector<std::pair<std::string_view, std::string>> attributes_;
  std::vector<std::string_view> open_;
  bool pendingEnd_ = false;
  bool failed_ = false;
};

// Decodes &lt; &gt; &amp; &quot; &apos; &#n; &#xh; into UTF-8; false on any other or broken entity.
bool DecodeXmlText(std::string_view raw, std::string& out);

}  // namespace kw
