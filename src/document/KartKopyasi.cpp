/*
 * Copies a card through a detached list of name and value pairs, so the values can be read from
 * the shown card before a new one is begun and written afterwards.
 */
#include "document/KartKopyasi.h"

namespace darvo {

bool kartKopyalanabilir(const Dataset& kart)
{
    return kart.state() == Dataset::State::Browse && !kart.isEmpty();
}

KartDegerleri kopyalanacakDegerler(const Dataset& kart, const QStringList& kopyalanmayanlar)
{
    KartDegerleri out;
    for (const FieldInfo& f : kart.fields())
        if (!kopyalanmayanlar.contains(f.name))
            out.append({f.name, kart.value(f.name)});
    return out;
}

void degerleriYaz(Dataset& kart, const KartDegerleri& degerler)
{
    for (const auto& [alan, deger] : degerler)
        kart.setValue(alan, deger);
}

} // namespace darvo
