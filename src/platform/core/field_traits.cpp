/*
 * Checks JSON values against field types, assigns them and writes references back as JSON; the
 * last part converts the loosely typed values of calls and messages. A check returns the text of
 * what is wrong, so an empty optional means the value is acceptable. Several assign functions
 * index into the JSON or cut off a prefix without testing it, so the check must have passed on the
 * same value first. File references resolve through the LoadContext, while a scripted object path
 * is looked up in the current World.
 */
#include "platform/core/field_traits.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/number_range.hpp"
#include "platform/core/number_text.hpp"
#include "platform/core/world.hpp"

namespace qw {

namespace {
// Quotes a value in an error message, cut to 40 bytes. The replace handler keeps dump from
// throwing on a string with broken UTF-8.
std::string Shown(const json& j) {
    std::string s = j.dump(-1, ' ', false, json::error_handler_t::replace);
    if (s.size() > 40) s = s.substr(0, 40) + "...";
    return s;
}
}  // namespace

namespace detail {

// The library stores a number as unsigned, signed or double, and each needs its own comparison.
// The unsigned test comes first because is_number_integer is true for unsigned numbers too. A
// double passes only when it has no fraction: 3.0 gives 3, 3.5 gives nothing.
std::optional<std::int64_t> WholeNumber(const json& j, std::int64_t lo, std::uint64_t hi) {
    if (j.is_number_unsigned()) {
        const auto n = j.get<std::uint64_t>();
        // A parsed non-negative number is unsigned, so the lower limit counts here too.
        if (n > hi || (lo > 0 && n < static_cast<std::uint64_t>(lo))) return std::nullopt;
        return static_cast<std::int64_t>(n);  // hi is at most the largest int64
    }
    if (j.is_number_integer()) {
        const auto n = j.get<std::int64_t>();
        // The n > 0 test guards the cast: -1 as an unsigned 64-bit number would be huge and
        // wrongly count as above hi.
        if (n < lo || (n > 0 && static_cast<std::uint64_t>(n) > hi)) return std::nullopt;
        return n;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Compared as doubles before any conversion: a double out of the integer's range has no
        // defined conversion.
        if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(lo) || d >= 9.2e18 ||
            d > static_cast<double>(hi))
            return std::nullopt;
        // A limit beyond 2^53 may be rounded when turned into a double, so the converted integer
        // is compared again exactly.
        const auto n = static_cast<std::int64_t>(d);
        if (n < lo || (n > 0 && static_cast<std::uint64_t>(n) > hi)) return std::nullopt;
        return n;
    }
    return std::nullopt;
}

// Only a number is quoted back. For an 8-bit unsigned field 300 gives "300 is not a whole number
// from -128 to 255", while a string gives just the expected range.
std::string IntegerExpected(const json& j, std::int64_t lo, std::uint64_t hi) {
    const std::string range = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    if (!j.is_number()) return "expected " + range;
    return Shown(j) + " is not " + range;
}

std::optional<std::string> CheckFloat(const json& j) {
    if (!j.is_number()) return "expected a number";
    const double d = j.get<double>();
    // The limit itself is accepted: 1e7 and -1e7 pass.
    if (!std::isfinite(d) || std::fabs(d) > kMaxFieldMagnitude)
        return Shown(j) + " is outside " + NumberText(-kMaxFieldMagnitude) + " to " +
               NumberText(kMaxFieldMagnitude);
    return std::nullopt;
}

}  // namespace detail

// A wrong shape or a non-number item gives the general message; a number out of bounds is named by
// its index, counted from 0.
std::optional<std::string> CheckNumbers(const json& j, std::size_t minCount, std::size_t maxCount) {
    auto expected = [&] {
        return minCount == maxCount ? "expected an array of " + std::to_string(minCount) + " numbers"
                                    : "expected an array of " + std::to_string(minCount) + " to " +
                                          std::to_string(maxCount) + " numbers";
    };
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return expected();
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return expected();
        if (auto err = detail::CheckFloat(j[i])) return "item " + std::to_string(i) + ": " + *err;
    }
    return std::nullopt;
}

// Walks nested arrays and objects and returns the first error found. Anything that is not a number
// passes, so the type has to be checked separately.
std::optional<std::string> CheckRange(const json& j, double lo, double hi) {
    if (j.is_number()) {
        const double d = j.get<double>();
        // Written as a negated "inside" test so that NaN, which fails every comparison, is
        // refused.
        if (!(d >= lo && d <= hi))
            return Shown(j) + " is outside " + NumberText(lo) + " to " + NumberText(hi);
    } else if (j.is_array() || j.is_object()) {
        for (const auto& item : j)
            if (auto err = CheckRange(item, lo, hi)) return err;
    }
    return std::nullopt;
}

namespace {
// Writes out only after every digit has been read, so a malformed string leaves the caller's
// colour as it was. "#ff8000" becomes 1, 128/255, 0 with alpha 1.
bool ParseHexColor(const std::string& s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // Alpha starts at 255, so the six-digit form is opaque.
    unsigned v[4] = {0, 0, 0, 255};
    // The length without '#' is 6 or 8, which makes three or four pairs of digits.
    for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        unsigned byte = 0;
        for (std::size_t k = 0; k < 2; ++k) {
            const char ch = s[1 + i * 2 + k];
            // Moves the first digit into the high half before the second is added: "80" goes 8,
            // then 8 * 16 + 0 = 128.
            byte <<= 4;
            if (ch >= '0' && ch <= '9')
                byte |= static_cast<unsigned>(ch - '0');
            else if (ch >= 'a' && ch <= 'f')
                byte |= static_cast<unsigned>(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F')
                byte |= static_cast<unsigned>(ch - 'A' + 10);
            else
                return false;
        }
        v[i] = byte;
    }
    out = {static_cast<float>(v[0]) / 255.0f, static_cast<float>(v[1]) / 255.0f,
           static_cast<float>(v[2]) / 255.0f, static_cast<float>(v[3]) / 255.0f};
    return true;
}
}  // namespace

// A string that is not a hex colour falls through to CheckNumbers, which refuses it as no array,
// so each failure ends in the one message naming both forms.
std::optional<std::string> FieldTraits<Color>::check(const json& j, const LoadContext&) {
    Color c;
    if (j.is_string() && ParseHexColor(j.get<std::string>(), c)) return std::nullopt;
    if (!CheckNumbers(j, 3, 4)) return std::nullopt;
    return "expected [r, g, b] or [r, g, b, a] from 0 to 1, or \"#rrggbb\"";
}

void FieldTraits<Color>::assign(Color& v, const json& j, const LoadContext&) {
    if (j.is_string()) {
        ParseHexColor(j.get<std::string>(), v);
        return;
    }
    // Three numbers mean an opaque colour. The indexing relies on check having seen at least three
    // items.
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
}

namespace {
bool IsObjectPath(const json& j) {
    return j.is_string() && j.get_ref<const std::string&>().starts_with("@");
}
bool IsPrefabName(const json& j) {
    return j.is_string() && j.get_ref<const std::string&>().starts_with("prefab:");
}
// The result points into the string held by j, so j must outlive it. Call it only after
// IsObjectPath, which makes sure there is a string with an '@' to drop.
std::string_view PathOf(const json& j) {
    return std::string_view(j.get_ref<const std::string&>()).substr(1);
}
// Drops the 7 characters of "prefab:"; the same conditions hold as for PathOf, with IsPrefabName
// as the test.
std::string_view PrefabOf(const json& j) {
    return std::string_view(j.get_ref<const std::string&>()).substr(7);
}
}  // namespace

std::optional<std::string> FieldTraits<Ref<GameObject>>::check(const json& j, const LoadContext& ctx) {
    if (j.is_null()) return std::nullopt;
    if (IsObjectPath(j)) {
        if (ctx.HasObject(PathOf(j))) return std::nullopt;
        return "unresolved reference " + j.get<std::string>();
    }
    if (IsPrefabName(j)) {
        if (ctx.HasPrefab(PrefabOf(j))) return std::nullopt;
        return "missing prefab " + std::string(PrefabOf(j));
    }
    return "expected \"@Path/To/Object\", \"prefab:name\" or null";
}

// Whatever is neither an object path nor a prefab name, null included, clears the reference.
void FieldTraits<Ref<GameObject>>::assign(Ref<GameObject>& v, const json& j, const LoadContext& ctx) {
    if (IsObjectPath(j))
        v = Ref<GameObject>::FromHandle(ctx.ObjectAt(PathOf(j)));
    else if (IsPrefabName(j))
        v = Ref<GameObject>::FromHandle(ctx.PrefabAt(PrefabOf(j)));
    else
        v = nullptr;
}

json FieldTraits<Ref<GameObject>>::dump(const Ref<GameObject>& v) {
    GameObject* o = v.get();
    if (!o) return nullptr;
    // Uses the same prefixes that check and assign read, so a template is told apart from a scene
    // object.
    return (o->isTemplate() ? "prefab:" : "@") + o->Path();
}

namespace detail {

// Null is accepted before the type is looked at, so an empty field passes even when its component
// type is not registered. Prefab names are refused here, unlike for a GameObject reference. The
// object and its component are tested in turn so that the message tells which one is absent.
std::optional<std::string> CheckComponentRef(const json& j, const LoadContext& ctx, const TypeInfo* type) {
    if (j.is_null()) return std::nullopt;
    if (!type) return std::string("component type is not registered");
    if (!IsObjectPath(j))
        return "expected \"@Path/To/Object\" carrying a " + TypeInfoName(*type) + ", or null";
    if (!ctx.HasObject(PathOf(j))) return "unresolved reference " + j.get<std::string>();
    if (!ctx.HasComponent(PathOf(j), *type)) return j.get<std::string>() + " has no " + TypeInfoName(*type);
    return std::nullopt;
}

Handle AssignComponentRef(const json& j, const LoadContext& ctx, const TypeInfo* type) {
    if (!type || !IsObjectPath(j)) return {};
    return ctx.ComponentAt(PathOf(j), *type);
}

// Handles are resolved through the current World, so without one each component reference is
// dumped as null.
json DumpComponentRef(Handle h) {
    Component* c = World::current() ? World::current()->ResolveComponent(h) : nullptr;
    if (!c) return nullptr;
    return c->gameObject().Reference();
}

std::optional<std::string> CheckAsset(const json& j, const LoadContext& ctx, std::string_view kind) {
    if (j.is_null()) return std::nullopt;
    // The colon is part of the prefix: for the kind "clip", "clip:land" passes this test and
    // leaves the name "land".
    const std::string prefix = std::string(kind) + ":";
    if (!j.is_string() || !j.get_ref<const std::string&>().starts_with(prefix))
        return "expected \"" + prefix + "name\" or null";
    const std::string name = j.get<std::string>().substr(prefix.size());
    if (!ctx.HasAsset(kind, name)) return "missing " + std::string(kind) + " " + name;
    return std::nullopt;
}

// Null gives an empty name. The prefix is cut by length alone, without comparing it, so CheckAsset
// must have accepted j for the same kind.
std::string AssetName(const json& j, std::string_view kind) {
    if (!j.is_string()) return {};
    return j.get<std::string>().substr(kind.size() + 1);
}

}  // namespace detail

// Values of calls and messages.
bool ValueTraits<bool>::from(const Value& v) {
    // The from functions do not report failure: a value of a type they cannot convert gives a
    // default, here false.
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    return false;
}
std::optional<Value> ValueTraits<bool>::parse(const json& j) {
    if (j.is_boolean()) return Value{j.get<bool>()};
    return std::nullopt;
}
// Tries the types in turn, so a bool counts as 1 or 0, and text or a vector gives 0.
int ValueTraits<int>::from(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) {
        // Only a float within int converts; anything else is the nearest end (NaN is 0).
        return InRange<int>(*f);
    }
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return 0;
}
std::optional<Value> ValueTraits<int>::parse(const json& j) {
    // Stricter than an int field: a float such as 3.0 is refused here, although WholeNumber would
    // take it.
    if (!j.is_number_integer()) return std::nullopt;
    if (auto n = detail::WholeNumber(j, detail::LowestOf<int>(), detail::HighestOf<int>()))
        return Value{static_cast<int>(*n)};
    return std::nullopt;
}
float ValueTraits<float>::from(const Value& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    return 0;
}
std::optional<Value> ValueTraits<float>::parse(const json& j) {
    // CheckFloat returns an error text, so its absence is the good case. Whole numbers pass as
    // well: 2 is stored as the float 2.
    if (!detail::CheckFloat(j)) return Value{static_cast<float>(j.get<double>())};
    return std::nullopt;
}
std::string ValueTraits<std::string>::from(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}
std::optional<Value> ValueTraits<std::string>::parse(const json& j) {
    if (j.is_string()) return Value{j.get<std::string>()};
    return std::nullopt;
}
Vector3 ValueTraits<Vector3>::from(const Value& v) {
    if (auto* p = std::get_if<Vector3>(&v)) return *p;
    return {};
}
std::optional<Value> ValueTraits<Vector3>::parse(const json& j) {
    // A returned message means refusal; its text is dropped because parse reports only success or
    // failure. With two numbers z becomes 0.
    if (CheckNumbers(j, 2, 3)) return std::nullopt;
    return Value{Vector3{j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f}};
}
Ref<GameObject> ValueTraits<Ref<GameObject>>::from(const Value& v) {
    if (auto* h = std::get_if<Handle>(&v)) return Ref<GameObject>::FromHandle(*h);
    return nullptr;
}
// Null is a valid argument and gives an empty handle, which differs from the nullopt of a failed
// parse. A path is resolved here, at parse time, so the object must already be in the current
// World; prefab names are not accepted.
std::optional<Value> ValueTraits<Ref<GameObject>>::parse(const json& j) {
    if (j.is_null()) return Value{Handle{}};
    if (!IsObjectPath(j) || !World::current()) return std::nullopt;
    GameObject* o = World::current()->FindByPath(PathOf(j));
    if (!o) return std::nullopt;
    return Value{o->handle()};
}

Touch ValueTraits<Touch>::from(const Value& v) {
    if (auto* t = std::get_if<Touch>(&v)) return *t;
    return {};
}
std::optional<Value> ValueTraits<Touch>::parse(const json& j) {
    // Each key is tested with contains before it is indexed, since the library does not allow
    // operator[] on a const object with an absent key.
    if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer() || !j.contains("phase") ||
        !j["phase"].is_string() || !j.contains("pos") || CheckNumbers(j["pos"], 2, 2))
        return std::nullopt;
    const auto phase = TouchPhaseByName(j["phase"].get<std::string>());
    if (!phase) return std::nullopt;
    // Read as 64 bits so that the range is tested before narrowing to int. An unsigned number too
    // large for int64 turns negative in this conversion and is refused as well.
    const auto id = j["id"].get<std::int64_t>();
    if (id < 0 || id > std::numeric_limits<int>::max()) return std::nullopt;
    return Value{Touch{static_cast<int>(id), {j["pos"][0].get<float>(), j["pos"][1].get<float>()}, *phase}};
}

}  // namespace qw
