/*
 * Holds one layout while it is designed and changes it by item index, then saves it to a file or
 * merges a file into it. Placing and moving an item set its numbers first and build the position
 * text from them; editing the text goes the other way. Questions, warnings and right checks go
 * through the UserPort, and an edit, save or load that is refused or cancelled returns false with
 * the layout unchanged. The ruler page and the column lists for the menus need no layout and stand
 * apart from it.
 */
#include "report/MvrTasarimi.h"

#include "core/Rights.h"
#include "core/UserPort.h"
#include "db/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace darvo::report {

namespace {
const QString kUyari = QStringLiteral("Uyarı");
const QString kUzunluk = QStringLiteral("Uzunluk[");
} // namespace

QString MvrTasarimi::tekrarMesaji()
{
    return QStringLiteral("Dosyadaki Öğeler Tasarımda Zaten Var. Dosya Yüklenmedi.");
}

QString MvrTasarimi::bozukDosyaMesaji()
{
    return QStringLiteral("Döküm Dosyası Hatalı: Satır Sayıları Okunamadı. Dosya Yüklenmedi.");
}

QString MvrTasarimi::parantezMesaji()
{
    return QStringLiteral("Mesajda {, [ ve ] Karakterleri Kullanılamaz");
}

namespace {
// Digits run 1 to 9, then 0, so each shows the last digit of its column counted from 1: 12 gives
// "123456789012".
QString rakamlar(int n)
{
    QString s;
    for (int i = 1; i <= n; ++i)
        s += QChar(u'0' + i % 10);
    return s;
}
constexpr int kCetvelSatiri = 62;
} // namespace

textprint::TextDocument MvrTasarimi::cetvel()
{
    textprint::TextDocument d(true);
    const QString satir = rakamlar(126) + QLatin1Char(' ');
    for (int i = 1; i <= kCetvelSatiri; ++i)
        d.line(satir + QString::number(i));
    return d;
}

QStringList MvrTasarimi::cetvelSatirlari()
{
    return QStringList(kCetvelSatiri, rakamlar(105));
}

MvrTablo mvrTablo(const QSqlDatabase& db, const char* baslik, const char* kelime, const char* tablo,
                  const char* kolonlar)
{
    return {QString::fromUtf8(baslik), QString::fromLatin1(kelime),
            mvrVarOlanKolonlar(db, QString::fromLatin1(tablo),
                               QString::fromLatin1(kolonlar).split(QLatin1Char(' '), Qt::SkipEmptyParts))};
}

QStringList mvrVarOlanKolonlar(const QSqlDatabase& db, const QString& tablo, const QStringList& kolonlar)
{
    // The catalogue pads its names with blanks; without TRIM the exact comparison below would miss
    // them.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                          "WHERE RDB$RELATION_NAME = ?"),
                           {tablo.toUpper()});
    QSet<QString> var;
    while (q.next())
        var.insert(q.value(0).toString());
    QStringList sonuc;
    // Walks the requested list rather than the set, which has no order, so the menu keeps the
    // caller's order. Letter case must match the catalogue's.
    for (const QString& k : kolonlar)
        if (var.contains(k))
            sonuc << k;
    return sonuc;
}

MvrTasarimi::MvrTasarimi(UserPort& port, QString hakKodu) : m_port(port), m_hakKodu(std::move(hakKodu)) {}

int MvrTasarimi::bantSatiri(MvrBant bant) const
{
    switch (bant) {
    case MvrBant::Baslik:
        return m_duzen.baslikSatir;
    case MvrBant::Detay:
        return m_duzen.detaySatir;
    case MvrBant::Alt:
        return m_duzen.altSatir;
    }
    // One row keeps the upper bound in tasi at 0, not below its lower bound.
    return 1;
}

void MvrTasarimi::setBantSatiri(MvrBant bant, int satir)
{
    // At least one row stays, so a band has a row 0 to place on. Items already placed keep their
    // rows when the count shrinks.
    satir = std::clamp(satir, 1, 99);
    switch (bant) {
    case MvrBant::Baslik:
        m_duzen.baslikSatir = satir;
        break;
    case MvrBant::Detay:
        m_duzen.detaySatir = satir;
        break;
    case MvrBant::Alt:
        m_duzen.altSatir = satir;
        break;
    }
}

void MvrTasarimi::setOndalik(int ondalik)
{
    m_duzen.ondalik = std::clamp(ondalik, 2, 5);
}

MvrOge& MvrTasarimi::oge(int i)
{
    // A negative index becomes a huge unsigned one, so at() throws for it as it does for one past
    // the end.
    return m_duzen.ogeler.at(std::size_t(i));
}

int MvrTasarimi::yerlestir(MvrBant bant, const QString& tablo, const QString& kolon, int satir, int sutun,
                           const QDateTime& an)
{
    MvrOge o;
    o.bant = bant;
    o.ad = mvrOgeAdi(tablo, an);
    o.baslik = tablo.isEmpty() ? QStringLiteral("Mesaj ") : kolon;
    o.uzunluk = VarsayilanUzunluk;
    m_duzen.ogeler.push_back(o);
    const int i = int(m_duzen.ogeler.size()) - 1;
    // The item must already be in the list, because tasi works by index; it fills in the row, the
    // column and the position text.
    tasi(i, satir, sutun);
    return i;
}

void MvrTasarimi::tasi(int i, int satir, int sutun)
{
    MvrOge& o = oge(i);
    o.sutun = std::clamp(sutun, 0, Sutunlar - 1);
    // With 15 header rows the last row is 14, so a drop on row 20 lands on 14.
    o.satir = o.bant == MvrBant::Detay ? 0 : std::clamp(satir, 0, bantSatiri(o.bant) - 1);
    // The length stays; an item whose text named none gets the default.
    if (o.uzunluk <= 0)
        o.uzunluk = VarsayilanUzunluk;
    // Rebuilds the whole text, so wording the user typed into it gives way to the standard form.
    o.konum = mvrKonumMetni(o.satir, o.sutun, o.uzunluk);
}

int MvrTasarimi::uzunlukOf(const QString& konum) const
{
    const qsizetype bas = konum.indexOf(kUzunluk);
    if (bas < 0)
        return VarsayilanUzunluk;
    const qsizetype son = konum.indexOf(QLatin1Char(']'), bas);
    // Without a closing "]" the length -1 makes mid() read to the end. Empty or non-numeric text
    // converts to 0 and so falls back to 10.
    const int n = konum.mid(bas + kUzunluk.size(), son < 0 ? -1 : son - bas - kUzunluk.size()).trimmed().toInt();
    return n > 0 ? n : VarsayilanUzunluk;
}

bool MvrTasarimi::konumDuzenle(int i)
{
    MvrOge& o = oge(i);
    QString metin = o.konum;
    if (!metin.contains(QLatin1String("Uzunluk")))
        metin += QStringLiteral(" - Uzunluk[]");
    const auto cevap = m_port.prompt(QStringLiteral("Değer Girişi"), QStringLiteral("Değer Girişi"), metin);
    if (!cevap)
        return false;
    // The text is kept exactly as typed, since mvrYaz writes it and not the numbers.
    o.konum = *cevap;
    o.uzunluk = uzunlukOf(*cevap);
    // The four "#" stand in for the band code, because mvrKonumOku starts its search at the fourth
    // character of a whole item line. If it finds no row or column, the previous numbers stay.
    if (const auto k = mvrKonumOku(QStringLiteral("####") + o.konum)) {
        o.satir = k->satir;
        o.sutun = k->sutun;
    }
    return true;
}

bool MvrTasarimi::metinYaz(int i, const QString& metin)
{
    MvrOge& o = oge(i);
    // A data item's caption is the column it prints, so it cannot be retyped as text.
    if (o.veriMi())
        return false;
    // On reading, "{" ends the caption and the position is searched through the caption too: a
    // text "A[7]" would give row 7.
    if (metin.contains(QLatin1Char('{')) || metin.contains(QLatin1Char('[')) || metin.contains(QLatin1Char(']'))) {
        m_port.warn(kUyari, parantezMesaji());
        return false;
    }
    o.baslik = metin;
    return true;
}

void MvrTasarimi::sil(int i)
{
    // `i` must be a valid index, as erase() does not check it; items after it move down by one.
    m_duzen.ogeler.erase(m_duzen.ogeler.begin() + i);
}

std::optional<QString> MvrTasarimi::onayliYol(QChar hak, const QString& soru, const QString& yazilan,
                                              const QString& klasor, bool kaydederken) const
{
    // The right is checked first, so a user without it never sees the question.
    if (!m_port.allowed(m_hakKodu, hak) || !m_port.ask(soru))
        return std::nullopt;
    const QString ad = mvrDosyaAdi(yazilan.trimmed(), kaydederken);
    // An absolute path is used as typed; otherwise "form" saved in a given folder becomes
    // "form.Mvr" inside it.
    if (ad.isEmpty() || QFileInfo(ad).isAbsolute() || klasor.isEmpty())
        return ad;
    return QDir(klasor).filePath(ad);
}

bool MvrTasarimi::kaydet(const QString& yazilan, const QString& klasor)
{
    const auto yol =
        onayliYol(hak::Degistir, QStringLiteral("Dosya Kaydedilecek Devam Edilsinmi?"), yazilan, klasor, true);
    if (!yol)
        return false;
    const QString& dosya = *yol;
    QSaveFile f(dosya);
    // The target file is replaced only by commit(); leaving earlier discards the temporary file.
    if (!f.open(QIODevice::WriteOnly) || f.write(mvrYaz(m_duzen)) < 0 || !f.commit()) {
        m_port.warn(QStringLiteral("Hata"), QStringLiteral("Dosya Kaydedilemedi : ") + dosya);
        return false;
    }
    return true;
}

bool MvrTasarimi::yukle(const QString& yazilan, const QString& klasor)
{
    const auto yol =
        onayliYol(hak::Ekle, QStringLiteral("Dosya Yüklenecek Devam Edilsinmi?"), yazilan, klasor, false);
    if (!yol)
        return false;
    const QString& dosya = *yol;
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly)) {
        m_port.warn(QStringLiteral("Hata"), QStringLiteral("Dosya Açılamadı : ") + dosya);
        return false;
    }
    // Read into a separate layout, so a throw or a refusal below leaves `m_duzen` as it was.
    MvrDuzeni okunan;
    try {
        okunan = mvrOku(f.readAll());
    } catch (const MvrHatasi&) {
        m_port.warn(QStringLiteral("Hata"), bozukDosyaMesaji());
        return false;
    }
    // Names are unique in a design: a file already loaded is not loaded twice.
    QSet<QString> adlar;
    for (const MvrOge& o : m_duzen.ogeler)
        adlar.insert(o.ad);
    // One shared name is enough to refuse the whole file.
    for (const MvrOge& o : okunan.ogeler)
        if (adlar.contains(o.ad)) {
            m_port.warn(kUyari, tekrarMesaji());
            return false;
        }
    // Row counts and decimals are replaced by the file's, while its items are added after those
    // already placed.
    m_duzen.baslikSatir = okunan.baslikSatir;
    m_duzen.detaySatir = okunan.detaySatir;
    m_duzen.altSatir = okunan.altSatir;
    m_duzen.ondalik = okunan.ondalik;
    for (MvrOge& o : okunan.ogeler)
        m_duzen.ogeler.push_back(std::move(o));
    // Skipped lines only bring a warning; the rest is loaded and the result is still true.
    if (!okunan.atlananSatirlar.empty()) {
        QStringList no;
        for (int n : okunan.atlananSatirlar)
            no << QString::number(n);
        m_port.warn(kUyari, QStringLiteral("Okunamayan Satırlar Atlandı : ") + no.join(QStringLiteral(", ")));
    }
    return true;
}

} // namespace darvo::report
