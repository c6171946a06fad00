// A small strict XML reader for checking the tool's SVG: elements, quoted
// attributes (each once per element), character and entity references,
// comments and the XML declaration; anything else is an error. It keeps the
// element tree so that a test can count what was drawn.
#ifndef MIREL_APP_TESTS_XML_CHECK_HPP
#define MIREL_APP_TESTS_XML_CHECK_HPP

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace mirel::app::test {

// Parses a document by recursive descent into a tree of elements that own their children. One
// cursor moves forward through a private copy of the text; the parsing steps share it and fill in
// the element passed to them. A step that fails returns false up through the recursion, and the
// first message recorded is the one kept. Cursor and message are not reset, so each document needs
// its own reader.
struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::vector<Element> children;
  std::string text;  // character data directly inside, references resolved

  // Every element of this name below this one, depth first.
  void find_all(const std::string& wanted, std::vector<const Element*>& found) const {
    for (const Element& c : children) {
      // Pushed before descending, so matches come in document order. The pointers lead into this
      // tree and dangle once it is destroyed or its child vectors change.
      if (c.name == wanted) found.push_back(&c);
      c.find_all(wanted, found);
    }
  }
};

class XmlReader {
 public:
  explicit XmlReader(const std::string& text) : s_(text) {}

  // The root element, or an empty name with error() saying what is wrong.
  Element read() {
    Element root;
    // The declaration is recognised only at offset 0; after a leading blank, "<?xml" fails as an
    // element because '?' cannot start a name.
    if (s_.compare(0, 5, "<?xml") == 0) {
      const auto end = s_.find("?>");
      if (end == std::string::npos) return fail("unterminated XML declaration");
      i_ = end + 2;
    }
    skip_misc();
    // A half-filled root is dropped here in favour of an empty element.
    if (!element(root)) return Element{};
    skip_misc();
    if (error_.empty() && i_ != s_.size()) return fail("content after the root element");
    return root;
  }

  const std::string& error() const { return error_; }

 private:
  Element fail(const std::string& why) {
    // Later failures, raised while the parser unwinds, must not replace the message nearest the
    // cause.
    if (error_.empty()) error_ = why + " at offset " + std::to_string(i_);
    return Element{};
  }
  bool failed(const std::string& why) {
    fail(why);
    return false;
  }

  // Needs i_ <= s_.size(), since compare throws beyond that. Near the end the compared piece is
  // merely shorter and does not match.
  bool at(const char* token) const { return s_.compare(i_, std::char_traits<char>::length(token), token) == 0; }

  void skip_space() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }

  // Blanks and comments between elements.
  void skip_misc() {
    for (skip_space(); at("<!--"); skip_space()) {
      const auto end = s_.find("-->", i_ + 4);
      // Rejects "--" inside a comment: in "<!-- a -- b -->" the first "--" lies before the closing
      // one. For "<!---->" both searches find the same position, so it passes.
      if (end == std::string::npos || s_.find("--", i_ + 4) < end) {
        fail("bad comment");
        // Moving to the end stops further parsing; it comes after fail() so that the message keeps
        // the offset of the comment.
        i_ = s_.size();
        return;
      }
      i_ = end + 3;
    }
  }

  bool name(std::string& out) {
    const auto start = i_;
    auto first = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == ':'; };
    if (i_ >= s_.size() || !first(s_[i_])) return failed("name expected");
    while (i_ < s_.size() && (first(s_[i_]) || std::isdigit(static_cast<unsigned char>(s_[i_])) ||
                              s_[i_] == '-' || s_[i_] == '.'))
      ++i_;
    out = s_.substr(start, i_ - start);
    return true;
  }

  // Character data up to stop, with references resolved; no '<' allowed.
  bool characters(char stop, std::string& out) {
    // Also ends, still returning true, when the input runs out, so callers must check i_ to tell
    // that from finding stop.
    while (i_ < s_.size() && s_[i_] != stop) {
      const char c = s_[i_];
      if (c == '<') return failed("'<' in character data");
      if (c != '&') {
        out += c;
        ++i_;
        continue;
      }
      const auto end = s_.find(';', i_);
      if (end == std::string::npos) return failed("unterminated reference");
      const std::string ref = s_.substr(i_ + 1, end - i_ - 1);
      static const std::map<std::string, char> entities = {
          {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
      if (const auto e = entities.find(ref); e != entities.end()) {
        out += e->second;
      } else if (ref.size() > 1 && ref[0] == '#') {
        // For "&#x41;" ref is "#x41" and digits is "41"; for "&#65;" digits is "65".
        const bool hex = ref[1] == 'x';
        const std::string digits = ref.substr(hex ? 2 : 1);
        if (digits.empty()) return failed("empty character reference");
        for (char d : digits)
          if (!(hex ? std::isxdigit(static_cast<unsigned char>(d)) : std::isdigit(static_cast<unsigned char>(d))))
            return failed("bad character reference");
        // The digits are checked but not decoded: a numeric reference adds one '?' whatever its
        // code.
        out += '?';
      } else {
        return failed("unknown entity &" + ref + ";");
      }
      i_ = end + 1;
    }
    return true;
  }

  bool element(Element& e) {
    if (!at("<")) return failed("element expected");
    ++i_;
    if (!name(e.name)) return false;
    for (;;) {
      // Remembered to see whether a blank was skipped: a="1"b="2" is refused, while "/>" and ">"
      // may follow directly.
      const auto before = i_;
      skip_space();
      if (at("/>")) {
        i_ += 2;
        return true;
      }
      if (at(">")) {
        ++i_;
        break;
      }
      if (i_ == before) return failed("blank expected before an attribute");
      std::string key, value;
      if (!name(key)) return false;
      skip_space();
      if (!at("=")) return failed("'=' expected after attribute " + key);
      ++i_;
      skip_space();
      if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\'')) return failed("unquoted attribute " + key);
      // Only the same quote ends the value, so "it's" in double quotes is read whole.
      const char quote = s_[i_++];
      if (!characters(quote, value)) return false;
      if (i_ >= s_.size()) return failed("unterminated attribute " + key);
      ++i_;
      if (!e.attributes.emplace(key, value).second) return failed("attribute " + key + " given twice");
    }
    // Content: text, comments and child elements up to the matching end tag.
    for (;;) {
      // Appends, so the pieces around children run together: <a>x<b/>y</a> gives "xy".
      if (!characters('<', e.text)) return false;
      if (i_ >= s_.size()) return failed("element <" + e.name + "> not closed");
      if (at("<!--")) {
        // skip_misc returns nothing, so its failure shows only in error_. It also takes the blanks
        // after the comment, which therefore do not reach e.text.
        skip_misc();
        if (!error_.empty()) return false;
      } else if (at("</")) {
        i_ += 2;
        std::string end_name;
        if (!name(end_name)) return false;
        if (end_name != e.name) return failed("</" + end_name + "> closes <" + e.name + ">");
        skip_space();
        if (!at(">")) return failed("'>' expected");
        ++i_;
        return true;
      } else {
        e.children.emplace_back();
        // The reference to the new child stays valid because the recursion adds only to that
        // child's own vector, not to this one.
        if (!element(e.children.back())) return false;
      }
    }
  }

  const std::string s_;
  std::size_t i_ = 0;
  std::string error_;
};

}  // namespace mirel::app::test

#endif
