/*
 * Erases the type of a callable by pairing raw bytes with a pointer to a table of four functions
 * made for that type. Construction places the callable in storage_ and then sets ops_; copying,
 * moving, calling and destroying go through that table. ops_ is also the state: null means empty,
 * with no object in storage_, and non-null means storage_ holds a live object of the table's type.
 * Any change must keep the two in step.
 */
#pragma once
// A copyable callable kept entirely inside the object: it never touches the heap, so SDK handlers
// can be queued every frame without allocating. A callable that does not fit is a compile error.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace qw {

template <class Signature, std::size_t Capacity>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
  public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}  // NOLINT: like std::function

    // InlineFunction itself is excluded, so copying a non-const one picks the copy constructor
    // instead of wrapping it as a callable.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
        InlineFunction(F&& f) {  // NOLINT: implicit from lambdas, like std::function
        using Stored = std::decay_t<F>;
        static_assert(sizeof(Stored) <= Capacity, "callable too large for this handler: capture less");
        static_assert(alignof(Stored) <= alignof(std::max_align_t), "callable over-aligned");
        // The move operations below are noexcept, so a move that threw would end the program.
        static_assert(std::is_nothrow_move_constructible_v<Stored>, "callable must move without throwing");
        static_assert(std::is_copy_constructible_v<Stored>, "callable must be copyable");
        ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(f));
        ops_ = &kOps<Stored>;
    }

    InlineFunction(const InlineFunction& other) {
        if (other.ops_) {
            other.ops_->copy(storage_, other.storage_);
            ops_ = other.ops_;
        }
    }
    InlineFunction(InlineFunction&& other) noexcept {
        if (other.ops_) {
            other.ops_->move(storage_, other.storage_);
            ops_ = other.ops_;
            // Destroys the moved-from callable, so the source ends up empty and tests false.
            other.Reset();
        }
    }
    // Copies into a temporary first and then moves it in, so a copy that throws leaves the current
    // callable untouched.
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            InlineFunction copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            // The old callable must be destroyed before another is built in the same bytes.
            Reset();
            if (other.ops_) {
                other.ops_->move(storage_, other.storage_);
                ops_ = other.ops_;
                other.Reset();
            }
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }

    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->invoke(storage_, std::forward<Args>(args)...);
    }

  private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from) noexcept;
        void (*destroy)(void*) noexcept;
    };

    template <class Stored>
    static Stored* Get(void* storage) noexcept {
        // storage_ is declared as bytes; launder gives a valid pointer to the object built in
        // them.
        return std::launder(static_cast<Stored*>(storage));
    }
    template <class Stored>
    static const Stored* GetConst(const void* storage) noexcept {
        return std::launder(static_cast<const Stored*>(storage));
    }

    // One constant table per stored type, so an object carries a single pointer whatever it holds.
    template <class Stored>
    static constexpr Ops kOps{
        [](void* self, Args&&... args) -> R {
            return std::invoke(*Get<Stored>(self), std::forward<Args>(args)...);
        },
        [](void* to, const void* from) { ::new (to) Stored(*GetConst<Stored>(from)); },
        [](void* to, void* from) noexcept { ::new (to) Stored(std::move(*Get<Stored>(from))); },
        [](void* self) noexcept { Get<Stored>(self)->~Stored(); },
    };

    // Clearing ops_ makes a second call harmless, which the destructor relies on after a move.
    void Reset() noexcept {
        if (ops_) {
            ops_->destroy(storage_);
            ops_ = nullptr;
        }
    }

    // Mutable: calling a handler may change its captures, as with std::function.
    alignas(std::max_align_t) mutable std::byte storage_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace qw
