#pragma once
// A run's progress whose rows fail where the test says: `hataKancasi` is
// asked before row `satirNo` (from 1) of step `adim`, and true makes that
// row fail as a database fault would.

#include "yearend/DevirAdimi.h"

#include <functional>

namespace darvo::test {

class HataliIlerleme : public yearend::DevirIlerlemesi {
public:
    std::function<bool(const QString& adim, qint64 satirNo)> hataKancasi;

protected:
    bool satirReddedilir(const QString& adim, qint64 satirNo) const override
    {
        return hataKancasi && hataKancasi(adim, satirNo);
    }
};

} // namespace darvo::test
