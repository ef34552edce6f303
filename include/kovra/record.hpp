// A record as the command's JSON writes it: a tree of values under keys, in
// the JSON's order. The writers describe every field of a day once; a record
// here is read back from that description, so that it holds every field the
// JSON holds, under the same keys, and keeps doing so as fields are added.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "kovra/export.hpp"

namespace kovra {

struct Member;

// One JSON value: null, true or false, a whole number, a text, a list or an
// object (its members in order).
class Value {
public:
    using List = std::vector<Value>;
    using Object = std::vector<Member>;
    using Variant = std::variant<std::monostate, bool, std::int64_t, std::string, List, Object>;

    Value() = default;
    explicit Value(Variant v);  // below, where Member is complete

    bool isNull() const noexcept { return v_.index() == 0; }
    const bool* flag() const noexcept { return std::get_if<bool>(&v_); }
    const std::int64_t* number() const noexcept { return std::get_if<std::int64_t>(&v_); }
    const std::string* text() const noexcept { return std::get_if<std::string>(&v_); }
    const List* list() const noexcept { return std::get_if<List>(&v_); }
    const Object* object() const noexcept { return std::get_if<Object>(&v_); }
    const Variant& variant() const noexcept { return v_; }

    // The member under `key` of an object; null for a missing key or a value
    // that is no object. at({"julian", "year"}) walks down.
    KOVRA_API const Value& operator[](std::string_view key) const noexcept;
    KOVRA_API const Value& at(std::initializer_list<std::string_view> path) const noexcept;

    // The value in JSON on one line, its texts in UTF-8 (the command escapes
    // what is not ASCII; the values are the same).
    KOVRA_API std::string json() const;

private:
    Variant v_;
};

struct Member {
    std::string key;
    Value value;
};

inline Value::Value(Variant v) : v_(std::move(v)) {}

// A record is an object: for a converted date the keys of the answer
// ("egyptian": the asked date, "year": the asked year) and then those of
// one of its days ("julian", "gregorian", "julianDayNumber", "weekday",
// "egyptianYear", the eras, "reign", ...); for a day's date (egyptianDate)
// the command's object itself. Each listing's row likewise.
using Record = Value;

}  // namespace kovra
