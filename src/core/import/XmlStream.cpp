/*
 * A pull parser over a document held whole in text_: each Next call returns one token (Start, End,
 * Text, Finished or Error) and moves pos_ past it. Name and Attribute describe the last tag, with
 * prefixes cut at the first colon, and a Text token leaves its decoded content in value_. The
 * open_ stack makes each end tag match the innermost open element, and a self-closing tag gives
 * Start now and End on the following call through pendingEnd_. Once an error is found, failed_ is
 * set and every later call returns Error.
 */
#include "import/XmlStream.h"

#include <charconv>
#include <cstdint>

#include "common/Cp1252.h"

namespace kw {
namespace {

// Anything but blanks, slash, angle brackets and equals counts as a name character; no stricter
// name rule is checked.
bool IsNameChar(char c) {
  return c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '/' && c != '>' && c != '=' && c != '<';
}

std::string_view LocalPart(std::string_view name) {
  auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace

// Replaces the five predefined entities and numeric references, appending UTF-8; anything else
// gives false, which makes the token an error. Example: "&#233;" gives code 233 and two UTF-8
// bytes.
bool DecodeXmlText(std::string_view raw, std::string& out) {
  out.clear();
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '&') {
      out += raw[i];
      continue;
    }
    auto semicolon = raw.find(';', i);
    // A reference whose semicolon is missing or lies more than 12 characters on is refused.
    if (semicolon == std::string_view::npos || semicolon - i > 12) return false;
    std::string_view entity = raw.substr(i + 1, semicolon - i - 1);
    if (entity == "lt") out += '<';
    else if (entity == "gt") out += '>';
    else if (entity == "amp") out += '&';
    else if (entity == "quot") out += '"';
    else if (entity == "apos") out += '\'';
    else if (entity.size() > 1 && entity[0] == '#') {
      bool hex = entity[1] == 'x' || entity[1] == 'X';
      std::string_view digits = entity.substr(hex ? 2 : 1);
      std::uint32_t code = 0;
      auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
      // The digits must fill the whole reference; zero, codes past 0x10FFFF and surrogate codes
      // are refused.
      if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() || code == 0 ||
          code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
        return false;
      AppendUtf8(out, code);
    } else {
      return false;
    }
    i = semicolon;
  }
  return true;
}

std::string_view XmlStream::Name() const { return LocalPart(name_); }

// The first attribute with that local name wins; an absent one gives an empty string.
std::string XmlStream::Attribute(std::string_view localName) const {
  for (const auto& [name, value] : attributes_)
    if (LocalPart(name) == localName) return value;
  return {};
}

XmlStream::Token XmlStream::Next() {
  if (failed_) return Token::Error;
  if (pendingEnd_) {
    pendingEnd_ = false;
    open_.pop_back();
    attributes_.clear();
    return Token::End;
  }
  for (;;) {
    if (pos_ >= text_.size()) {
      // Text that ends while an element is still open is a cut document and fails.
      if (!open_.empty()) break;
      return Token::Finished;
    }
    if (text_[pos_] != '<') {
      auto next = text_.find('<', pos_);
      if (next == std::string_view::npos) next = text_.size();
      std::string_view raw = text_.substr(pos_, next - pos_);
      pos_ = next;
      if (open_.empty()) {
        // Only blanks may stand outside the root element.
        if (raw.find_first_not_of(" \t\r\n") != std::string_view::npos) break;
        continue;
      }
      if (!DecodeXmlText(raw, value_)) break;
      return Token::Text;
    }
    std::string_view rest = text_.substr(pos_);
    if (rest.starts_with("<?")) {
      auto end = rest.find("?>");
      if (end == std::string_view::npos) break;
      pos_ += end + 2;
      continue;
    }
    if (rest.starts_with("<!--")) {
      auto end = rest.find("-->");
      if (end == std::string_view::npos) break;
      pos_ += end + 3;
      continue;
    }
    if (rest.starts_with("<![CDATA[")) {
      auto end = rest.find("]]>");
      if (end == std::string_view::npos || open_.empty()) break;
      // CDATA content is taken raw, without entity decoding.
      value_.assign(rest.substr(9, end - 9));
      pos_ += end + 3;
      return Token::Text;
    }
    if (rest.starts_with("<!")) {
      // A document type declaration is skipped whole, internal subset included; nothing in it is used.
      int brackets = 0;
      std::size_t i = 2;
      for (; i < rest.size(); ++i) {
        if (rest[i] == '[') ++brackets;
        else if (rest[i] == ']') --brackets;
        else if (rest[i] == '>' && brackets <= 0) break;
      }
      if (i >= rest.size()) break;
      pos_ += i + 1;
      continue;
    }
    Token tag = ReadTag();
    if (tag == Token::Error) break;
    return tag;
  }
  failed_ = true;
  return Token::Error;
}

// Reads "<name attr="v" ...>", "<name/>" or "</name>" at pos_: Start, End or Error.
XmlStream::Token XmlStream::ReadTag() {
  std::size_t i = pos_ + 1;
  bool closing = i < text_.size() && text_[i] == '/';
  if (closing) ++i;
  std::size_t nameStart = i;
  while (i < text_.size() && IsNameChar(text_[i])) ++i;
  std::string_view name = text_.substr(nameStart, i - nameStart);
  if (name.empty()) return Token::Error;
  attributes_.clear();
  if (closing) {
    while (i < text_.size() && (text_[i] == ' ' || text_[i] == '\t' || text_[i] == '\r' || text_[i] == '\n')) ++i;
    if (i >= text_.size() || text_[i] != '>') return Token::Error;
    // An end tag must name the innermost open element exactly, prefix included.
    if (open_.empty() || open_.back() != name) return Token::Error;
    pos_ = i + 1;
    name_ = name;
    open_.pop_back();
    return Token::End;
  }
  for (;;) {
    while (i < text_.size() && (text_[i] == ' ' || text_[i] == '\t' || text_[i] == '\r' || text_[i] == '\n')) ++i;
    if (i >= text_.size()) return Token::Error;
    if (text_[i] == '>') {
      pos_ = i + 1;
      break;
    }
    if (text_[i] == '/') {
      if (i + 1 >= text_.size() || text_[i + 1] != '>') return Token::Error;
      pos_ = i + 2;
      // The element stays on open_, and the next call returns its End with attributes cleared but
      // the same name.
      pendingEnd_ = true;
      break;
    }
    std::size_t attrStart = i;
    while (i < text_.size() && IsNameChar(text_[i])) ++i;
    std::string_view attrName = text_.substr(attrStart, i - attrStart);
    while (i < text_.size() && (text_[i] == ' ' || text_[i] == '\t' || text_[i] == '\r' || text_[i] == '\n')) ++i;
    if (attrName.empty() || i >= text_.size() || text_[i] != '=') return Token::Error;
    ++i;
    while (i < text_.size() && (text_[i] == ' ' || text_[i] == '\t' || text_[i] == '\r' || text_[i] == '\n')) ++i;
    if (i >= text_.size() || (text_[i] != '"' && text_[i] != '\'')) return Token::Error;
    char quote = text_[i];
    // A value runs to the next matching quote, so the other quote character may appear inside it.
    auto end = text_.find(quote, i + 1);
    if (end == std::string_view::npos) return Token::Error;
    std::string value;
    if (!DecodeXmlText(text_.substr(i + 1, end - i - 1), value)) return Token::Error;
    attributes_.emplace_back(attrName, std::move(value));
    i = end + 1;
  }
  name_ = name;
  open_.push_back(name);
  return Token::Start;
}

}  // namespace kw
