#pragma once
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/value.hpp"

namespace qw {

class GameObject;
class Component;
struct TypeInfo;
const TypeInfo* FindTypeInfo(std::type_index t);
const std::string& TypeInfoName(const TypeInfo& t);

// What a field value may point at while a scene or prefab file is read. The base resolves
// nothing, which is right for statics and scripted values without references.
class LoadContext {
  public:
    virtual ~LoadContext() = default;
    virtual bool HasObject(std::string_view /*path*/) const { return false; }
    virtual bool HasComponent(std::string_view /*path*/, const TypeInfo& /*type*/) const { return false; }
    virtual Handle ObjectAt(std::string_view /*path*/) const { return {}; }
    virtual Handle ComponentAt(std::string_view /*path*/, const TypeInfo& /*type*/) const { return {}; }
    virtual bool HasPrefab(std::string_view /*name*/) const { return false; }
    virtual Handle PrefabAt(std::string_view /*name*/) const { return {}; }
    virtual bool HasAsset(std::string_view /*kind*/, std::string_view /*name*/) const { return false; }
};

using RemapFn = std::function<Handle(Handle)>;
using json = nlohmann::json;

// How a field type reads from a file, writes to a dump and follows a copy. Specialise for new
// field types next to them (sprites, clips, fonts).
template <class T, class Enable = void>
struct FieldTraits;

template <class T>
struct NoRefs {
    static constexpr bool holdsReference = false;
    static void remap(T&, const RemapFn&) {}
};

template <>
struct FieldTraits<bool> : NoRefs<bool> {
    static const char* name() { return "bool"; }
    static std::optional<std::string> check(const json& j, const LoadContext&) {
        if (j.is_boolean()) return std::nullopt;
        return "expected true or false";
    }
    static void assign(bool& v, const json& j, const LoadContext&) { v = j.get<bool>(); }
    static json dump(bool v) { return v; }
};

// A flag that another thread may write, such as one set by an SDK's background continuation.
template <>
struct FieldTraits<std::atomic<bool>> {
    static constexpr bool holdsReference = false;
    static void remap(std::atomic<bool>&, const RemapFn&) {}
    static const char* name() { return "bool"; }
    static std::optional<std::string> check(const json& j, const LoadContext& context) {
        return FieldTraits<bool>::check(j, context);
    }
    static void assign(std::atomic<bool>& v, const json& j, const LoadContext&) { v.store(j.get<bool>()); }
    static json dump(const std::atomic<bool>& v) { return v.load(); }
};

// Every number read from a file or a script passes here. Integers must fit their type (a whole
// float counts), floats must be finite and within kMaxFieldMagnitude, which no position, speed or
// time of the game comes near; fields that need less say so with Builder::Range.
inline constexpr double kMaxFieldMagnitude = 1e7;

namespace detail {
// The whole number in j, when it is one and lies within [lo, hi].
std::optional<std::int64_t> WholeNumber(const json& j, std::int64_t lo, std::uint64_t hi);
std::string IntegerExpected(const json& j, std::int64_t lo, std::uint64_t hi);
// The float in j, when it is a finite number within kMaxFieldMagnitude; else what is wrong.
std::optional<std::string> CheckFloat(const json& j);
// An unsigned field also takes the negative numbers of its width, as the same bits: a mask of -1 is
// every bit.
template <class T>
constexpr std::int64_t LowestOf() {
    return static_cast<std::int64_t>(std::numeric_limits<std::make_signed_t<T>>::min());
}
template <class T>
constexpr std::uint64_t HighestOf() {
    return static_cast<std::uint64_t>(std::numeric_limits<T>::max());
}
template <class>
inline constexpr bool kAlwaysFalse = false;
}  // namespace detail

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : NoRefs<T> {
    static_assert(sizeof(T) <= sizeof(std::int64_t));
    static const char* name() { return "int"; }
    static std::optional<std::string> check(const json& j, const LoadContext&) {
        if (detail::WholeNumber(j, detail::LowestOf<T>(), detail::HighestOf<T>())) return std::nullopt;
        return detail::IntegerExpected(j, detail::LowestOf<T>(), detail::HighestOf<T>());
    }
    static void assign(T& v, const json& j, const LoadContext&) {
        if (auto n = detail::WholeNumber(j, detail::LowestOf<T>(), detail::HighestOf<T>()))
            v = static_cast<T>(*n);
    }
    static json dump(T v) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> : NoRefs<T> {
    static const char* name() { return "float"; }
    static std::optional<std::string> check(const json& j, const LoadContext&) {
        return detail::CheckFloat(j);
    }
    static void assign(T& v, const json& j, const LoadContext&) {
        if (!detail::CheckFloat(j)) v = static_cast<T>(j.get<double>());
    }
    static json dump(T v) { return v; }
};

// An enumeration is read by name or by a number within it (named_enum.hpp); a bare number could
// be any value of the type and freeze whatever switches on it.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> : NoRefs<T> {
    static_assert(detail::kAlwaysFalse<T>, "declare the enumeration's names with NamedEnumTraits");
};

template <>
struct FieldTraits<std::string> : NoRefs<std::string> {
    static const char* name() { return "string"; }
    static std::optional<std::string> check(const json& j, const LoadContext&) {
        if (j.is_string()) return std::nullopt;
        return "expected a string";
    }
    static void assign(std::string& v, const json& j, const LoadContext&) { v = j.get<std::string>(); }
    static json dump(const std::string& v) { return v; }
};

// An array of minCount to maxCount numbers, each finite and within kMaxFieldMagnitude.
std::optional<std::string> CheckNumbers(const json& j, std::size_t minCount, std::size_t maxCount);
// Every number in j (a number, or one in its arrays and objects) within [lo, hi].
std::optional<std::string> CheckRange(const json& j, double lo, double hi);

template <>
struct FieldTraits<Vector2> : NoRefs<Vector2> {
    static const char* name() { return "Vector2"; }
    static std::optional<std::string> check(const json& j, const LoadContext&) {
        return CheckNumbers(j, 2, 2);
    }
    static void assign(Vector2& v, const json& j, const LoadContext&) {
        v = {j[0].get<float>(), j[1].get<float>()};
    }
    static json dump(Vector2 v) { return json::array({v.x, v.y}); }
};

template <>
struct FieldTraits<Vector3> : NoRefs<Vector3> {
    static const char* name() { return "Vector3"; }
    static std::optional<std::string> check(const json& j, const LoadContext&) {
        return CheckNumbers(j, 2, 3);
    }
    static void assign(Vector3& v, const json& j, const LoadContext&) {
        v = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
    }
    static json dump(Vector3 v) { return json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldTraits<Color> : NoRefs<Color> {
    static const char* name() { return "Color"; }
    // [r, g, b] or [r, g, b, a] as 0..1 floats, or "#rrggbb" / "#rrggbbaa".
    static std::optional<std::string> check(const json& j, const LoadContext&);
    static void assign(Color& v, const json& j, const LoadContext&);
    static json dump(Color v) { return json::array({v.r, v.g, v.b, v.a}); }
};

// "@Path/To/Object" for a scene object, "prefab:name" for a template, null for none.
template <>
struct FieldTraits<Ref<GameObject>> {
    static constexpr bool holdsReference = true;
    static const char* name() { return "GameObject"; }
    static std::optional<std::string> check(const json& j, const LoadContext& ctx);
    static void assign(Ref<GameObject>& v, const json& j, const LoadContext& ctx);
    static json dump(const Ref<GameObject>& v);
    static void remap(Ref<GameObject>& v, const RemapFn& fn) {
        v = Ref<GameObject>::FromHandle(fn(v.handle()));
    }
};

namespace detail {
std::optional<std::string> CheckComponentRef(const json& j, const LoadContext& ctx, const TypeInfo* type);
Handle AssignComponentRef(const json& j, const LoadContext& ctx, const TypeInfo* type);
json DumpComponentRef(Handle h);
}  // namespace detail

// "@Path/To/Object": the component of that type on it.
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>> {
    static constexpr bool holdsReference = true;
    static const char* name() { return "component"; }
    static std::optional<std::string> check(const json& j, const LoadContext& ctx) {
        return detail::CheckComponentRef(j, ctx, FindTypeInfo(typeid(T)));
    }
    static void assign(Ref<T>& v, const json& j, const LoadContext& ctx) {
        v = Ref<T>::FromHandle(detail::AssignComponentRef(j, ctx, FindTypeInfo(typeid(T))));
    }
    static json dump(const Ref<T>& v) { return detail::DumpComponentRef(v.handle()); }
    static void remap(Ref<T>& v, const RemapFn& fn) { v = Ref<T>::FromHandle(fn(v.handle())); }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    using Item = FieldTraits<T>;
    static constexpr bool holdsReference = Item::holdsReference;
    static const char* name() { return "array"; }
    static std::optional<std::string> check(const json& j, const LoadContext& ctx) {
        if (!j.is_array()) return std::string("expected an array of ") + Item::name();
        for (std::size_t i = 0; i < j.size(); ++i)
            if (auto err = Item::check(j[i], ctx)) return "item " + std::to_string(i) + ": " + *err;
        return std::nullopt;
    }
    static void assign(std::vector<T>& v, const json& j, const LoadContext& ctx) {
        v.clear();
        v.reserve(j.size());
        for (const auto& item : j) {
            T t{};
            Item::assign(t, item, ctx);
            v.push_back(std::move(t));
        }
    }
    static json dump(const std::vector<T>& v) {
        json a = json::array();
        for (const auto& t : v) a.push_back(Item::dump(t));
        return a;
    }
    static void remap(std::vector<T>& v, const RemapFn& fn) {
        for (auto& t : v) Item::remap(t, fn);
    }
};

// A fixed number of items, one for each of something (the four seasons): a file must give exactly N.
template <class T, std::size_t N>
struct FieldTraits<std::array<T, N>> {
    using Item = FieldTraits<T>;
    static constexpr bool holdsReference = Item::holdsReference;
    static const char* name() { return "array"; }
    static std::optional<std::string> check(const json& j, const LoadContext& ctx) {
        if (!j.is_array() || j.size() != N)
            return "expected an array of " + std::to_string(N) + " " + Item::name() + (N == 1 ? "" : "s");
        for (std::size_t i = 0; i < N; ++i)
            if (auto err = Item::check(j[i], ctx)) return "item " + std::to_string(i) + ": " + *err;
        return std::nullopt;
    }
    static void assign(std::array<T, N>& v, const json& j, const LoadContext& ctx) {
        for (std::size_t i = 0; i < N; ++i) Item::assign(v[i], j[i], ctx);
    }
    static json dump(const std::array<T, N>& v) {
        json a = json::array();
        for (const auto& t : v) a.push_back(Item::dump(t));
        return a;
    }
    static void remap(std::array<T, N>& v, const RemapFn& fn) {
        for (auto& t : v) Item::remap(t, fn);
    }
};

// An asset named "kind:name" in files (sprite:bunny_idle, clip:land, font:comfortaa). The module
// that owns the kind resolves the name and may keep its lookup in `slot`.
template <class Tag>
struct AssetRef {
    // Room a reference of a kind that changes in play (a sprite switched through an animation's
    // frames) keeps for its name, so that the switch reuses the buffer instead of allocating.
    static constexpr std::size_t kNameRoom = [] {
        if constexpr (requires { Tag::kNameRoom; })
            return std::size_t{Tag::kNameRoom};
        else
            return std::size_t{0};
    }();

    std::string name;
    mutable std::uint32_t slot = UINT32_MAX;

    AssetRef() {
        if constexpr (kNameRoom > 0) name.reserve(kNameRoom);
    }
    AssetRef(const AssetRef& o) : slot(o.slot) {
        if constexpr (kNameRoom > 0) name.reserve(std::max(kNameRoom, o.name.size()));
        name = o.name;
    }
    AssetRef& operator=(const AssetRef& o) = default;
    bool empty() const { return name.empty(); }
    bool operator==(const AssetRef& o) const { return name == o.name; }
};

namespace detail {
std::optional<std::string> CheckAsset(const json& j, const LoadContext& ctx, std::string_view kind);
std::string AssetName(const json& j, std::string_view kind);
}  // namespace detail

template <class Tag>
struct FieldTraits<AssetRef<Tag>> : NoRefs<AssetRef<Tag>> {
    static const char* name() { return Tag::kind; }
    static std::optional<std::string> check(const json& j, const LoadContext& ctx) {
        return detail::CheckAsset(j, ctx, Tag::kind);
    }
    static void assign(AssetRef<Tag>& v, const json& j, const LoadContext&) {
        const std::string name = detail::AssetName(j, Tag::kind);
        v.name = name;  // a copy, so the reference keeps its reserved room
        v.slot = UINT32_MAX;
    }
    static json dump(const AssetRef<Tag>& v) {
        if (v.name.empty()) return nullptr;
        return std::string(Tag::kind) + ":" + v.name;
    }
};

// Arguments of messages and bound or scripted calls.
template <class T, class Enable = void>
struct ValueTraits;

template <>
struct ValueTraits<bool> {
    static const char* name() { return "bool"; }
    static bool from(const Value& v);
    static std::optional<Value> parse(const json& j);
};
template <>
struct ValueTraits<int> {
    static const char* name() { return "int"; }
    static int from(const Value& v);
    static std::optional<Value> parse(const json& j);
};
template <>
struct ValueTraits<float> {
    static const char* name() { return "float"; }
    static float from(const Value& v);
    static std::optional<Value> parse(const json& j);
};
template <>
struct ValueTraits<std::string> {
    static const char* name() { return "string"; }
    static std::string from(const Value& v);
    static std::optional<Value> parse(const json& j);
};
template <>
struct ValueTraits<Vector3> {
    static const char* name() { return "Vector3"; }
    static Vector3 from(const Value& v);
    static std::optional<Value> parse(const json& j);
};
template <>
struct ValueTraits<Ref<GameObject>> {
    static const char* name() { return "GameObject"; }
    static Ref<GameObject> from(const Value& v);
    static std::optional<Value> parse(const json& j);
};
// A touch record: {"id": 0, "phase": "began", "pos": [x, y]} in scripts.
template <>
struct ValueTraits<Touch> {
    static const char* name() { return "Touch"; }
    static Touch from(const Value& v);
    static std::optional<Value> parse(const json& j);
};
// An enumeration argument takes what a field of that enumeration takes.
template <class E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* name() { return FieldTraits<E>::name(); }
    static E from(const Value& v) { return static_cast<E>(ValueTraits<int>::from(v)); }
    static std::optional<Value> parse(const json& j) {
        const LoadContext none;
        if (FieldTraits<E>::check(j, none)) return std::nullopt;
        E e{};
        FieldTraits<E>::assign(e, j, none);
        return Value{static_cast<int>(e)};
    }
};

}  // namespace qw
