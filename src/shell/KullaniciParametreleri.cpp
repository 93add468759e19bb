/*
 * Binds three datasets to the login's name and checks what is typed into them before it is saved.
 * The constructor settles the name and hooks the two series datasets it owns; the window then
 * passes its own dataset to bagla, which has to come before ac for the user row to open. From
 * there the work happens in the event handlers: a new row gets the name, and a post checks the
 * values and stops by exception at the first bad one.
 */
#include "shell/KullaniciParametreleri.h"

#include "core/Rights.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "shell/Kullanicilar.h"
#include "shell/ShellLookups.h"

#include <cmath>

namespace darvo {

namespace {

// The number columns of the window and their captions, as its labels read.
struct SayiAlani {
    const char* alan;
    const char* etiket;
};
const SayiAlani kSayiAlanlari[] = {
    {"FATMAXNO", "Fatura Sra No"},
    {"IRSMAXNO", "İrsaliye Sıra No"},
    {"SIPARISNO", "Sipariş Sıra No"},
    {"CARIKODUZUNLUK", "Üretilecek Cari Kod Uzunluk"},
};

// The message comes first because the throw leaves the handler; SilentAbort then ends the save
// with the user already told.
[[noreturn]] void kullaniciyaReddet(const QString& metin)
{
    showWarning(metin);
    throw SilentAbort();
}

} // namespace

// The series hooks read m_ad, so they are set in the body, once it is filled.
KullaniciParametreleri::KullaniciParametreleri(const QSqlDatabase& db, const QString& oturumKullanicisi)
    : m_db(db), m_ad(storedUserName(oturumKullanicisi)), m_fatura(std::make_unique<Dataset>(db)),
      m_irsaliye(std::make_unique<Dataset>(db))
{
    seriBagla(*m_fatura, QStringLiteral("FATURA_SERI"), QStringLiteral("FATURA_GONDERIM_SEKLI"));
    seriBagla(*m_irsaliye, QStringLiteral("IRSALIYE_SERI"), QStringLiteral("IRSALIYE_GONDERIM_SEKLI"));
}

void KullaniciParametreleri::bagla(Dataset& kullanici)
{
    // Not owned: the window's dataset must outlive the use of this pointer, and this object must
    // outlive the handlers, which capture it. Each call adds its handlers again, so a dataset is
    // bound once.
    m_kullanici = &kullanici;
    kullanici.setDatabase(m_db);
    kullanici.setTable(QStringLiteral("USERS"));
    kullanici.setWhere(QStringLiteral("USERNAME = :USERNAME"));
    kullanici.setParam(QStringLiteral("USERNAME"), m_ad);
    requireRightsOn(kullanici, QString::fromLatin1(RightsCode));
    kullanici.onNewRecord += [this](Dataset& d) { d.setValue(QStringLiteral("USERNAME"), m_ad); };
    kullanici.beforePost += [this](Dataset& d) {
        // Only the user's own row, under the name the login finds.
        d.setValue(QStringLiteral("USERNAME"), m_ad);
        for (const SayiAlani& s : kSayiAlanlari) {
            const QString alan = QString::fromLatin1(s.alan);
            const QString hata = sayiHatasi(alan, QString::fromUtf8(s.etiket), d.value(alan));
            if (!hata.isEmpty())
                kullaniciyaReddet(hata);
        }
    };
}

void KullaniciParametreleri::seriBagla(Dataset& seriler, const QString& tablo, const QString& sekilAlani)
{
    seriler.setTable(tablo);
    seriler.setWhere(QStringLiteral("USERNAME = :USERNAME"));
    seriler.setParam(QStringLiteral("USERNAME"), m_ad);
    seriler.setOrderBy(QStringLiteral("INDEXNO"));
    requireRightsOn(seriler, QString::fromLatin1(RightsCode));
    seriler.onNewRecord += [this](Dataset& d) { d.setValue(QStringLiteral("USERNAME"), m_ad); };
    // sekilAlani is copied into the handler, which runs long after this call has returned.
    seriler.beforePost += [this, sekilAlani](Dataset& d) {
        d.setValue(QStringLiteral("USERNAME"), m_ad);
        if (d.value(sekilAlani).isNull())
            kullaniciyaReddet(QStringLiteral("Serinin gönderim şeklini seçiniz."));
        const QString seri = d.text(QStringLiteral("SERI_NO")).trimmed();
        // A blank series number is stored as null: " A1 " becomes "A1", "   " becomes null.
        d.setValue(QStringLiteral("SERI_NO"), seri.isEmpty() ? QVariant() : QVariant(seri));
    };
}

void KullaniciParametreleri::ac()
{
    if (m_kullanici && !m_kullanici->isActive())
        m_kullanici->open();
    for (Dataset* d : {m_fatura.get(), m_irsaliye.get()}) {
        if (!d->isActive())
            d->open();
    }
}

void KullaniciParametreleri::yenile()
{
    // A row being edited is left alone, so reading it again cannot meet unsaved typing.
    if (m_kullanici && m_kullanici->isActive() && !m_kullanici->isEditing())
        m_kullanici->refresh();
}

void KullaniciParametreleri::duzenle()
{
    if (m_kullanici && !m_kullanici->isEditing())
        m_kullanici->edit(); // an empty list inserts
}

QString KullaniciParametreleri::sayiHatasi(const QString& alan, const QString& etiket, const QVariant& deger)
{
    // An empty field is no error; the number may be left out.
    if (deger.isNull() || (deger.typeId() == QMetaType::QString && deger.toString().trimmed().isEmpty()))
        return {};
    const bool uzunluk = alan == QLatin1String("CARIKODUZUNLUK");
    // Both limits are whole numbers a double holds exactly, so the comparison below is not
    // rounded.
    const double enFazla = uzunluk ? AzamiCariKodUzunlugu : static_cast<double>(AzamiBelgeNo);
    bool sayi = false;
    const double d = deger.toString().trimmed().toDouble(&sayi);
    // For CARIKODUZUNLUK "17" passes, while "18", "-1", "4.5" and "abc" fall through to the
    // message.
    if (sayi && std::isfinite(d) && d == std::floor(d) && d >= 0 && d <= enFazla)
        return {};
    // The limit is printed as an integer; as a double, 9999999999999 would come out as "1e+13".
    return QStringLiteral("%1 0 ile %2 arasında bir tam sayı olmalıdır.")
        .arg(etiket, QString::number(static_cast<qint64>(enFazla)));
}

Choices KullaniciParametreleri::depolar() const
{
    return lookup(m_db, Lookup::Warehouses);
}

Choices KullaniciParametreleri::sorumlulukMerkezleri() const
{
    return lookup(m_db, Lookup::Centres);
}

Choices KullaniciParametreleri::personeller() const
{
    return lookup(m_db, Lookup::SalesPersonnel);
}

Choices KullaniciParametreleri::faturaGonderimSekilleri() const
{
    return lookup(m_db, Lookup::DispatchMethods);
}

Choices KullaniciParametreleri::irsaliyeGonderimSekilleri() const
{
    // Here IRSALIYE_GONDERIM_SEKLI is a table; in seriBagla the same name is a column of the
    // series rows.
    return readChoices(m_db, QStringLiteral("SELECT INDEXNO, GONDERIM_SEKLI FROM IRSALIYE_GONDERIM_SEKLI ORDER BY INDEXNO"));
}

} // namespace darvo
