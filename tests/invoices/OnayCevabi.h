#pragma once
// Stands in for the invoice confirmation window ("Faturalaştırma") while it
// lives: writes down each proposal and answers it as told (by default the
// proposal confirmed as it is; nothing cancels).

#include "core/Pickers.h"
#include "invoices/InvoicePicks.h"

#include <functional>
#include <optional>
#include <vector>

namespace darvo::test {

struct OnayCevabi {
    std::vector<invoices::FaturaOnayi> sorulanlar;
    std::function<std::optional<invoices::FaturaOnayi>(invoices::FaturaOnayi)> cevap =
        [](invoices::FaturaOnayi o) { return std::optional(o); };

    OnayCevabi()
    {
        Pickers::registerWindow<invoices::InvoiceConfirmation>([this](const invoices::FaturaOnayi& o) {
            sorulanlar.push_back(o);
            return cevap(o);
        });
    }
    ~OnayCevabi() { Pickers::registerWindow<invoices::InvoiceConfirmation>({}); }
    OnayCevabi(const OnayCevabi&) = delete;
    OnayCevabi& operator=(const OnayCevabi&) = delete;
};

} // namespace darvo::test
