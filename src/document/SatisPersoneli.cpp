#include "document/SatisPersoneli.h"

#include "core/Pickers.h"
#include "core/UserPort.h"
#include "document/Document.h"

namespace darvo {

QString personelBosaltSorusu()
{
    return QStringLiteral("Personel Seçimini Boşaltmak İstermisiniz?");
}

bool satisPersoneliSec(Document& belge, UserPort& port, const std::function<void()>& satiriBitir,
                       bool yeniyiDeKaydet)
{
    Dataset& b = belge.header();
    if (!b.isActive() || (b.isEmpty() && !b.isEditing()))
        return false;
    const auto secim = Pickers::pick<PersonnelPicker>();
    QVariant kod;
    if (secim && !secim->personelKodu.trimmed().isEmpty())
        kod = secim->personelKodu.trimmed();
    else if (!port.ask(personelBosaltSorusu()))
        return false;
    if (satiriBitir)
        satiriBitir();
    const bool yeni = b.state() == Dataset::State::Insert;
    if (!b.isEditing())
        b.edit();
    if (kod.isNull())
        b.clearValue(QStringLiteral("PERSONEL"));
    else
        b.setValue(QStringLiteral("PERSONEL"), kod);
    if (!yeni || yeniyiDeKaydet)
        b.post();
    return true;
}

} // namespace darvo
