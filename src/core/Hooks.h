#pragma once
// Calls that go up the road: an area names a piece of work it needs done by
// an area above it (which it may not include), and that area, or a test,
// provides it at start-up. A hook is a small tag type that names its
// function type where the caller lives:
//
//   struct EFaturaDurumuKaynagi {                        // invoices/SatisFaturasi.h
//       using Function = std::function<EFaturaDurumu()>;
//   };
//   Hooks::provide<invoices::EFaturaDurumuKaynagi>([] { ... });   // edocs
//   if (const auto f = Hooks::get<invoices::EFaturaDurumuKaynagi>()) f();
//
// A hook nobody provided is an empty function; the caller says what that
// means (e-invoicing not in use, no production slips yet). Providing an
// empty function takes the hook away again.

#include <functional>
#include <utility>

namespace darvo {

class Hooks {
public:
    template <class Hook>
    static void provide(typename Hook::Function function)
    {
        slot<Hook>() = std::move(function);
    }
    // A copy: calling it may provide another.
    template <class Hook>
    static typename Hook::Function get()
    {
        return slot<Hook>();
    }

private:
    template <class Hook>
    static typename Hook::Function& slot()
    {
        static typename Hook::Function function;
        return function;
    }
};

} // namespace darvo
