// The shorthands the integrator's record tables are written in (the
// e-invoice port's, the e-dispatch port's and the records both share).
// Included inside the records' namespace; no include guard: each file
// #undefs S, TANIM and ISTEK at its end, so files sharing a unity batch
// each get them afresh.

#define S QStringLiteral

// A record of the service namespace; `T` names its type.
#define TANIM(T, ...)                                                                                                  \
    const ::darvo::edocs::soap::KayitTanimi& T::tanim()                                                                \
    {                                                                                                                  \
        static const ::darvo::edocs::soap::KayitTanimi t{S(#T), ::darvo::edocs::soap::Ad::Servis, {__VA_ARGS__}};      \
        return t;                                                                                                      \
    }
// A request: REQUEST_HEADER first, then its own fields.
#define ISTEK(T, ...)                                                                                                  \
    const ::darvo::edocs::soap::KayitTanimi& T::tanim()                                                                \
    {                                                                                                                  \
        static const ::darvo::edocs::soap::KayitTanimi t{                                                              \
            S(#T), ::darvo::edocs::soap::Ad::Servis,                                                                   \
            ::darvo::edocs::soap::birlestir(::darvo::edocs::soap::tabanAlanlari<T, REQUEST>(), {__VA_ARGS__})};        \
        return t;                                                                                                      \
    }
