#include "library/json_tree.hpp"

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "calendar/names.hpp"

namespace kovra {

const Value& Value::operator[](std::string_view key) const noexcept {
    static const Value none;
    if (const Object* members = object()) {
        for (const Member& member : *members) {
            if (member.key == key) return member.value;
        }
    }
    return none;
}

const Value& Value::at(std::initializer_list<std::string_view> path) const noexcept {
    const Value* value = this;
    for (const std::string_view key : path) value = &(*value)[key];
    return *value;
}

namespace {

void appendJsonString(std::string& out, const std::string& text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

void appendJson(std::string& out, const Value& value) {
    std::visit(
        [&out](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                out += "null";
            } else if constexpr (std::is_same_v<V, bool>) {
                out += v ? "true" : "false";
            } else if constexpr (std::is_same_v<V, std::int64_t>) {
                out += std::to_string(v);
            } else if constexpr (std::is_same_v<V, std::string>) {
                appendJsonString(out, v);
            } else if constexpr (std::is_same_v<V, Value::List>) {
                out += '[';
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (i > 0) out += ',';
                    appendJson(out, v[i]);
                }
                out += ']';
            } else {
                out += '{';
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (i > 0) out += ',';
                    appendJsonString(out, v[i].key);
                    out += ':';
                    appendJson(out, v[i].value);
                }
                out += '}';
            }
        },
        value.variant());
}

// A reader of one JSON text, by recursive descent; a fault throws.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    Value document() {
        Value value = parse(0);
        blanks();
        if (at_ != text_.size()) fail();
        return value;
    }

private:
    [[noreturn]] static void fail() { throw std::invalid_argument("no JSON"); }

    void blanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t')) {
            ++at_;
        }
    }
    bool take(char c) {
        blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c)) fail();
    }
    bool word(std::string_view w) {
        if (text_.substr(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }

    Value parse(int depth) {
        if (depth > 64) fail();
        blanks();
        if (at_ >= text_.size()) fail();
        const char c = text_[at_];
        if (c == '{') {
            ++at_;
            Value::Object members;
            if (!take('}')) {
                do {
                    blanks();
                    std::string key = string();
                    expect(':');
                    members.push_back({std::move(key), parse(depth + 1)});
                } while (take(','));
                expect('}');
            }
            return Value(std::move(members));
        }
        if (c == '[') {
            ++at_;
            Value::List items;
            if (!take(']')) {
                do {
                    items.push_back(parse(depth + 1));
                } while (take(','));
                expect(']');
            }
            return Value(std::move(items));
        }
        if (c == '"') return Value(string());
        if (word("null")) return Value();
        if (word("true")) return Value(true);
        if (word("false")) return Value(false);
        std::int64_t number = 0;
        const auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + text_.size(), number);
        if (error != std::errc{}) fail();
        at_ = static_cast<std::size_t>(end - text_.data());
        return Value(number);
    }

    unsigned hex4() {
        if (at_ + 4 > text_.size()) fail();
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, value, 16);
        if (error != std::errc{} || end != text_.data() + at_ + 4) fail();
        at_ += 4;
        return value;
    }

    std::string string() {
        if (at_ >= text_.size() || text_[at_] != '"') fail();
        ++at_;
        std::string out;
        for (;;) {
            if (at_ >= text_.size()) fail();
            const char c = text_[at_++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) fail();
            const char e = text_[at_++];
            switch (e) {
            case '"': case '\\': case '/': out += e; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                std::uint32_t code = hex4();
                if (code >= 0xD800 && code < 0xDC00 && word("\\u")) {  // a surrogate pair
                    const std::uint32_t low = hex4();
                    if (low < 0xDC00 || low >= 0xE000) fail();
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                calendar::appendUtf8(out, code);
                break;
            }
            default: fail();
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::string Value::json() const {
    std::string out;
    appendJson(out, *this);
    return out;
}

namespace library {

std::optional<Value> parseJson(std::string_view text) {
    try {
        return Parser(text).document();
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

std::vector<Value> parseJsonLines(std::string_view text) {
    std::vector<Value> values;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (std::optional<Value> value = parseJson(line)) values.push_back(std::move(*value));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return values;
}

}  // namespace library
}  // namespace kovra
