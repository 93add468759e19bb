#include "core/Pickers.h"

#include "db/EngineErrors.h"
#include "db/Errors.h"

#include <QHash>

namespace darvo {

static QHash<int, PickerWindow>& registry()
{
    static QHash<int, PickerWindow> r;
    return r;
}

void Pickers::registerWindow(PickerKind kind, PickerWindow window)
{
    if (window)
        registry().insert(int(kind), std::move(window));
    else
        registry().remove(int(kind));
}

bool Pickers::isRegistered(PickerKind kind)
{
    return registry().contains(int(kind));
}

QString Pickers::displayName(PickerKind kind)
{
    switch (kind) {
    case PickerKind::Stok: return QStringLiteral("Stok Arama");
    case PickerKind::Cari: return QStringLiteral("Cari Arama");
    case PickerKind::Kasa: return QStringLiteral("Kasa Arama");
    case PickerKind::Banka: return QStringLiteral("Banka Arama");
    case PickerKind::Personel: return QStringLiteral("Personel Seçim");
    case PickerKind::Gider: return QStringLiteral("Gider Arama");
    case PickerKind::Gelir: return QStringLiteral("Gelir Arama");
    case PickerKind::Recete: return QStringLiteral("Reçete Arama");
    case PickerKind::CariHareketTipi: return QStringLiteral("Cari Hareket Tipleri");
    case PickerKind::KasaHareketTipi: return QStringLiteral("Kasa Hareket Tipleri");
    case PickerKind::CekSenetHareketTipi: return QStringLiteral("Çek/Senet Hareket Tipleri");
    case PickerKind::BankaHareketTipi: return QStringLiteral("Banka Hareket Tipleri");
    case PickerKind::OzelKod: return QStringLiteral("Özel Kod");
    case PickerKind::Tarih: return QStringLiteral("Tarih");
    case PickerKind::Sorgu: return QStringLiteral("Onay");
    }
    return {};
}

QString Pickers::unavailableText(PickerKind kind)
{
    return displayName(kind) + QStringLiteral(" penceresi bu sürümde henüz yok. İşlem yapılamadı.");
}

QVariant Pickers::run(PickerKind kind, const PickerArgs& args)
{
    const auto it = registry().constFind(int(kind));
    if (it == registry().constEnd()) {
        showWarning(unavailableText(kind));
        throw SilentAbort();
    }
    Session& s = Session::instance();
    // A flag some window left set outside these operations must not cancel
    // the next caller's action.
    s.SecimIptal = false;
    // Copied: a window may register or remove pickers while it is open.
    const PickerWindow window = *it;
    return window(s, args);
}

void Pickers::abortWhenCancelled()
{
    Session& s = Session::instance();
    if (s.SecimIptal) {
        s.SecimIptal = false;
        throw SilentAbort();
    }
}

// Each operation empties its result before the window opens, so a window
// closed without a choice never hands back the previous caller's choice.

QString Pickers::Stokget(const QString& a)
{
    Session& s = Session::instance();
    s.SecilenStok = SecilenStokKaydi();
    PickerArgs args;
    args.a = a;
    run(PickerKind::Stok, args);
    return s.SecilenStok.STOKKODU;
}

QString Pickers::Carget(const QString& a)
{
    Session& s = Session::instance();
    s.SecilenCariKodu.clear();
    s.SecilenCariAdi.clear();
    PickerArgs args;
    args.a = a;
    run(PickerKind::Cari, args);
    return s.SecilenCariKodu;
}

QString Pickers::Kasaget(const QString& a, const QString& b)
{
    Session& s = Session::instance();
    s.SecilenKasaKodu.clear();
    s.SecilenKasaParaBirimi = 0;
    PickerArgs args;
    args.a = a;
    args.b = b;
    run(PickerKind::Kasa, args);
    abortWhenCancelled();
    return s.SecilenKasaKodu;
}

QString Pickers::Bankaget(const QString& a)
{
    Session& s = Session::instance();
    s.SecilenBankaKodu.clear();
    s.SecilenAciklama.clear();
    PickerArgs args;
    args.a = a;
    run(PickerKind::Banka, args);
    abortWhenCancelled();
    return s.SecilenBankaKodu;
}

QString Pickers::Persget(const QString& a)
{
    Session& s = Session::instance();
    s.SecilenPersonelKodu.clear();
    s.SecilenPersonelAdi.clear();
    PickerArgs args;
    args.a = a;
    run(PickerKind::Personel, args);
    abortWhenCancelled();
    return s.SecilenPersonelKodu;
}

QString Pickers::Giderget()
{
    Session& s = Session::instance();
    s.SecilenGiderKodu.clear();
    s.SecilenGiderAdi.clear();
    run(PickerKind::Gider, {});
    abortWhenCancelled();
    return s.SecilenGiderKodu;
}

QString Pickers::Gelirget()
{
    Session& s = Session::instance();
    s.SecilenGelirKodu.clear();
    run(PickerKind::Gelir, {});
    abortWhenCancelled();
    return s.SecilenGelirKodu;
}

QString Pickers::ReceteGet()
{
    Session& s = Session::instance();
    s.SecilenReceteKodu.clear();
    run(PickerKind::Recete, {});
    abortWhenCancelled();
    return s.SecilenReceteKodu;
}

QString Pickers::movementType(PickerKind kind, int x, int y, const QString& filter)
{
    Session& s = Session::instance();
    s.SecilenHareketTipi.clear();
    PickerArgs args;
    args.position = QPoint(x, y);
    args.filter = filter;
    run(kind, args);
    return s.SecilenHareketTipi;
}

QString Pickers::HrktTipget(int x, int y, const QString& S)
{
    return movementType(PickerKind::CariHareketTipi, x, y, S);
}

QString Pickers::KsHrktTipget(int x, int y, const QString& S)
{
    return movementType(PickerKind::KasaHareketTipi, x, y, S);
}

QString Pickers::CSHrktTipget(int x, int y, const QString& Filter)
{
    return movementType(PickerKind::CekSenetHareketTipi, x, y, Filter);
}

QString Pickers::BnkHrktTipget(int x, int y, const QString& S)
{
    return movementType(PickerKind::BankaHareketTipi, x, y, S);
}

void Pickers::OzelKodget(const QString& TableName)
{
    PickerArgs args;
    args.tableName = TableName;
    run(PickerKind::OzelKod, args);
}

QDate Pickers::Target(const QString& a, int g, const QString& Tarih)
{
    PickerArgs args;
    args.caption = a;
    args.dayOffset = g;
    args.presetDate = Tarih;
    const QVariant shown = run(PickerKind::Tarih, args);
    abortWhenCancelled();
    return shown.toDate();
}

bool Pickers::sorgu1()
{
    return run(PickerKind::Sorgu, {}).toBool();
}

} // namespace darvo
