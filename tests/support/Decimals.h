#pragma once
// Exact amounts in tests, written as text: dec("12.50").

#include "db/Decimal.h"

namespace darvo::test {

inline Decimal dec(const char* text)
{
    return *Decimal::parse(text);
}

} // namespace darvo::test
