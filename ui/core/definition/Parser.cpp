/*
 * Recursive-descent parser that turns definition text into a tree of ObjectNode. ParseDefinition
 * tokenizes the whole text first, then Root reads one object, whose body recurses for nested
 * objects and calls ParseValue for each property. The methods share one cursor into the token
 * vector and look at most one token ahead. The first problem fills the shared ParseError, and
 * false travels straight up the call chain, leaving the tree partly filled.
 */
#include "ui/core/definition/Parser.h"

#include <vector>

namespace ui {

namespace {

// Holds references to the tokens and the error, so both must outlive it. The token vector must not
// be empty, since Peek and Next index it unchecked.
class Parser {
 public:
  Parser(const std::vector<Token>& tokens, ParseError& error) : tokens_(tokens), error_(error) {}

  bool Root(ObjectNode& root) {
    if (!Object(root, 1)) return false;
    if (Peek().kind != Token::Kind::End) return Fail("text after the final 'end'", Peek().pos);
    return true;
  }

 private:
  const Token& Peek() const { return tokens_[at_]; }
  // Stays on the last token instead of running past it, so reading on after a failure at the end
  // of the text remains in bounds.
  const Token& Next() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }
  bool Fail(std::string message, SourcePos pos) {
    error_ = {std::move(message), pos};
    return false;
  }
  static std::string Describe(const Token& t) {
    switch (t.kind) {
      case Token::Kind::Identifier:
        return "'" + t.text + "'";
      case Token::Kind::Integer:
        return "a number";
      case Token::Kind::String:
        return "a string";
      case Token::Kind::Symbol:
        return "'" + t.text + "'";
      case Token::Kind::End:
        return "the end of the text";
    }
    return "a token";
  }
  bool IsWord(const Token& t, const char* word) const {
    return t.kind == Token::Kind::Identifier && t.text == word;
  }
  bool IsSymbol(const Token& t, const char* symbol) const {
    return t.kind == Token::Kind::Symbol && t.text == symbol;
  }
  // Dots are refused here because object names, class names and set elements are plain names;
  // property names bypass this check and may be dotted, as in Font.Height.
  bool ExpectName(std::string& out, const char* what) {
    const Token& t = Next();
    if (t.kind != Token::Kind::Identifier || t.text.find('.') != std::string::npos)
      return Fail(std::string("expected ") + what + ", found " + Describe(t), t.pos);
    out = t.text;
    return true;
  }

  bool Object(ObjectNode& node, int depth) {
    const Token& head = Next();
    if (!IsWord(head, "object"))
      return Fail("expected 'object', found " + Describe(head), head.pos);
    // Bounds the recursion, so deeply nested text gives an error instead of exhausting the stack.
    // The root has depth 1, so with a limit of 64 the 64th level is accepted and the 65th refused.
    if (depth > kMaxNesting)
      return Fail("objects nested deeper than " + std::to_string(kMaxNesting) + " levels",
                  head.pos);
    node.pos = head.pos;
    if (!ExpectName(node.name, "a component name")) return false;
    const Token& colon = Next();
    if (!IsSymbol(colon, ":"))
      return Fail("expected ':' after '" + node.name + "', found " + Describe(colon), colon.pos);
    if (!ExpectName(node.className, "a class name")) return false;
    for (;;) {
      // Only peeked at, because a nested 'object' word must still be there for the recursive call
      // to consume.
      const Token& t = Peek();
      if (IsWord(t, "end")) {
        Next();
        return true;
      }
      if (IsWord(t, "object")) {
        node.children.emplace_back();
        // The reference to the new child stays valid during the call: the recursion adds to the
        // child's own vectors, not to this node's children.
        if (!Object(node.children.back(), depth + 1)) return false;
        continue;
      }
      // Checked before the general case below so that an unclosed object is reported by its name.
      if (t.kind == Token::Kind::End)
        return Fail("missing 'end' for object '" + node.name + "'", t.pos);
      if (t.kind != Token::Kind::Identifier)
        return Fail("expected a property, 'object' or 'end', found " + Describe(t), t.pos);
      PropertyNode p;
      p.name = t.text;
      p.pos = t.pos;
      Next();
      const Token& eq = Next();
      if (!IsSymbol(eq, "="))
        return Fail("expected '=' after '" + p.name + "', found " + Describe(eq), eq.pos);
      if (!ParseValue(p.value)) return false;
      node.properties.push_back(std::move(p));
    }
  }

  bool ParseValue(Value& v) {
    const Token& t = Next();
    v.pos = t.pos;
    switch (t.kind) {
      case Token::Kind::Integer:
        v.kind = Value::Kind::Integer;
        v.integer = t.integer;
        return true;
      case Token::Kind::Identifier:
        // Catches a missing value: in "Caption = end" the word would otherwise be taken as an
        // identifier and the object would lose its terminator.
        if (IsWord(t, "object") || IsWord(t, "end"))
          return Fail("expected a value, found " + Describe(t), t.pos);
        v.kind = Value::Kind::Identifier;
        v.identifier = t.text;
        return true;
      case Token::Kind::String:
        v.kind = Value::Kind::String;
        v.string = t.string;
        return true;
      case Token::Kind::Symbol:
        if (t.text == "[") return ParseSet(v);
        if (t.text == "(") return ParseList(v);
        break;
      case Token::Kind::End:
        break;
    }
    return Fail("expected a value, found " + Describe(t), t.pos);
  }

  // The opening bracket is already consumed. "[]" gives an empty set, while "[a, ]" fails because
  // a name must follow each comma. Repeated elements are kept as written.
  bool ParseSet(Value& v) {
    v.kind = Value::Kind::Set;
    if (IsSymbol(Peek(), "]")) return Next(), true;
    for (;;) {
      std::string element;
      if (!ExpectName(element, "a set element")) return false;
      v.set.push_back(element);
      const Token& t = Next();
      if (IsSymbol(t, "]")) return true;
      if (!IsSymbol(t, ",")) return Fail("expected ',' or ']' in set, found " + Describe(t), t.pos);
    }
  }

  // Strings follow one another without separators, so a comma is an error; "()" gives an empty
  // list.
  bool ParseList(Value& v) {
    v.kind = Value::Kind::List;
    for (;;) {
      const Token& t = Next();
      if (IsSymbol(t, ")")) return true;
      if (t.kind != Token::Kind::String)
        return Fail("expected a string or ')' in list, found " + Describe(t), t.pos);
      v.list.push_back(t.string);
    }
  }

  const std::vector<Token>& tokens_;
  ParseError& error_;
  size_t at_ = 0;
};

}  // namespace

bool ParseDefinition(std::string_view text, ObjectNode& root, ParseError& error) {
  std::vector<Token> tokens;
  LexError lexError;
  // A lexer error is passed on in the parser's own error type, so callers handle a single kind of
  // failure.
  if (!Tokenize(text, tokens, lexError)) {
    error = {lexError.message, lexError.pos};
    return false;
  }
  return Parser(tokens, error).Root(root);
}

}  // namespace ui
