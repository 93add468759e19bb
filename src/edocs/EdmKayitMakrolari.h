// The shorthands the generated tables of the integrator's records are
// written in (EdmOrtakKayitlari.cpp, EFaturaEDMKayitlari.cpp,
// EIrsaliyeEDMKayitlari.cpp, all from scripts/gen-edm-records.py). Included
// inside the records' namespace, after `using namespace soap`; no include
// guard: each file #undefs S and RECORD_TABLE at its end, so files sharing a
// unity batch each get them afresh.

#define S QStringLiteral

// The table of record R: its type name, its namespace (an Ad) and its fields,
// whose member pointers name the record as T.
#define RECORD_TABLE(R, TIP, AD, ...)                                                                                  \
    const KayitTanimi& R::tanim()                                                                                      \
    {                                                                                                                  \
        using T = R;                                                                                                   \
        static const KayitTanimi t{S(TIP), Ad::AD, __VA_ARGS__};                                                       \
        return t;                                                                                                      \
    }
