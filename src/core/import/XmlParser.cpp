/*
 * Wraps expat so spreadsheet XML is read as events: element starts, ends and text are passed to
 * the handler functions with names cut to their local part. A handler that returns false stops the
 * parse through Stop, and a DOCTYPE marks it failed. Every callback checks the shared flags
 * stopped_ and failed_ first, so no handler runs once either is set. Feed can be called repeatedly
 * with consecutive pieces.
 */
#include "import/XmlParser.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace kw {
namespace {

// Cuts at the last colon, so "x:c" gives "c", and a name without a colon is returned whole.
std::string_view LocalName(const char* name) {
  std::string_view full(name);
  auto colon = full.rfind(':');
  return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

}  // namespace

// expat passes the attributes as a null-terminated array of name and value pairs, so the loop
// steps by two; the first pair whose local name matches wins.
std::string_view XmlAttributes::Get(std::string_view localName) const {
  for (const char** pair = pairs_; pair && pair[0]; pair += 2)
    if (LocalName(pair[0]) == localName) return pair[1];
  return {};
}

struct XmlParser::Impl {
  XML_Parser parser = nullptr;
};

XmlParser::XmlParser(XmlHandlers handlers) : impl_(std::make_unique<Impl>()), handlers_(std::move(handlers)) {
  XML_Parser parser = XML_ParserCreate(nullptr);
  impl_->parser = parser;
  // When expat cannot create a parser, failed_ makes every Feed return false, and no callback is
  // ever registered.
  if (!parser) {
    failed_ = true;
    return;
  }
  XML_SetUserData(parser, this);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        auto* self = static_cast<XmlParser*>(data);
        if (self->stopped_ || self->failed_ || !self->handlers_.start) return;
        if (!self->handlers_.start(LocalName(name), XmlAttributes(attributes))) self->Stop();
      },
      [](void* data, const XML_Char* name) {
        auto* self = static_cast<XmlParser*>(data);
        if (self->stopped_ || self->failed_ || !self->handlers_.end) return;
        if (!self->handlers_.end(LocalName(name))) self->Stop();
      });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
    auto* self = static_cast<XmlParser*>(data);
    if (self->stopped_ || self->failed_ || !self->handlers_.text) return;
    if (!self->handlers_.text(std::string_view(text, std::size_t(length)))) self->Stop();
  });
  // Spreadsheet XML has no document type; refusing it leaves no room for entity expansion.
  XML_SetStartDoctypeDeclHandler(parser, [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto* self = static_cast<XmlParser*>(data);
    if (self->stopped_ || self->failed_) return;
    self->failed_ = true;
    XML_StopParser(self->impl_->parser, XML_FALSE);
  });
}

XmlParser::~XmlParser() {
  if (impl_->parser) XML_ParserFree(impl_->parser);
}

void XmlParser::Stop() {
  if (stopped_ || failed_) return;
  stopped_ = true;
  XML_StopParser(impl_->parser, XML_FALSE);
}

bool XmlParser::Feed(std::string_view piece, bool last) {
  do {
    if (stopped_ || failed_) return false;
    // XML_Parse takes an int length, so a piece longer than INT_MAX is passed in chunks, and only
    // the last chunk carries the final flag.
    const std::size_t size = std::min<std::size_t>(piece.size(), INT_MAX);
    const bool final = last && size == piece.size();
    if (XML_Parse(impl_->parser, piece.data(), int(size), final) != XML_STATUS_OK) {
      // XML_StopParser also makes XML_Parse report an error; stopped_ tells that case apart so a
      // handler's stop is not counted as malformed input.
      if (!stopped_) failed_ = true;
      return false;
    }
    piece.remove_prefix(size);
  } while (!piece.empty());
  return !stopped_ && !failed_;
}

}  // namespace kw
