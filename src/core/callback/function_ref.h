#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace trov {

template <class Signature>
class FunctionRef;

/// Refers to a callable that the caller keeps alive for as long as this is called: for a function
/// that calls back into its caller, on a path that runs often. Unlike std::function it owns
/// nothing, so making, copying and dropping one is two words and no call; a call is one indirect
/// call. Made from a temporary, it lives to the end of the full expression, as for a parameter.
/// Empty when made by default.
template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
    FunctionRef() = default;

    template <class Callable>
    requires(!std::is_same_v<std::remove_cvref_t<Callable>, FunctionRef> &&
             std::is_object_v<std::remove_reference_t<Callable>> &&
             std::is_invocable_r_v<R, Callable&, Args...>) FunctionRef(Callable&& callable)
    noexcept  // implicit, as std::function's
        : object_(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          call_(&call<std::remove_reference_t<Callable>>) {}

    explicit operator bool() const { return call_ != nullptr; }

    R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

private:
    template <class Callable>
    static R call(void* object, Args... args) {
        return std::invoke(*static_cast<Callable*>(object), std::forward<Args>(args)...);
    }

    void* object_ = nullptr;
    R (*call_)(void*, Args...) = nullptr;
};

}  // namespace trov
