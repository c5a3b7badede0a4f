#pragma once
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

namespace qw {

class Component;

// A few bytes bound to a plain function: the member pointer or the variable that one registered
// field, method or static works on. The registry keeps these rather than std::function: every
// lambda type kept in a std::function brings its own copy of the machinery, with run-time type
// names longer than its code (hundreds of kilobytes over all the registrations of the game).
class BoundData {
  public:
    // Room for the largest thing bound: a member function pointer.
    static constexpr std::size_t kRoom = sizeof(void(Component::*)());

    BoundData() = default;

    template <class D>
    static BoundData Of(const D& data) {
        static_assert(std::is_trivially_copyable_v<D> && sizeof(D) <= kRoom, "bind a small plain value");
        BoundData b;
        std::memcpy(b.bytes_, &data, sizeof data);
        return b;
    }
    // The value bound by Of<D>; D must be the type it was bound as.
    template <class D>
    D As() const {
        static_assert(std::is_trivially_copyable_v<D> && std::is_default_constructible_v<D> &&
                      sizeof(D) <= kRoom);
        D data;
        std::memcpy(&data, bytes_, sizeof data);
        return data;
    }

  private:
    unsigned char bytes_[kRoom]{};
};

template <class Signature>
class BoundFunction;

// Calls fn(data, args...). An empty one is false; callers test optional ones before calling.
template <class R, class... A>
class BoundFunction<R(A...)> {
  public:
    using Fn = R (*)(const BoundData&, A...);

    BoundFunction() = default;
    BoundFunction(Fn fn, BoundData data) : fn_(fn), data_(data) {}

    R operator()(A... args) const { return fn_(data_, std::forward<A>(args)...); }
    explicit operator bool() const { return fn_ != nullptr; }

  private:
    Fn fn_ = nullptr;
    BoundData data_;
};

}  // namespace qw
