/*
 * Proposes how a document kind is printed: the kind's row in a fixed table is combined with the
 * user's USERS row to give a file name, a print type and a printer list. The name picked from that
 * proposal becomes a path through dokumDosyasiYolu, and ensureDefaultTemplate can then put a
 * default design at a path where no file exists. Nothing is cached: the table is constant, and the
 * user's settings are passed in by the caller.
 */
#include "report/DocumentKinds.h"

#include "db/Connection.h"
#include "db/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>

namespace darvo::report {

namespace {

// Rows are found by their kind number, not by position. dokumOnerisi picks the user's file with a
// switch on the kind and does not read the column name here, so a kind that gains a USERS column
// needs a case there too.
const BelgeTuru Kinds[] = {
    {1, "Fatura.Mvr", "FATURA_DOSYASI", false},
    {2, "Irsaliye.Mvr", "IRSALIYE_DOSYASI", false},
    {3, "Siparis.FR3", "SIPARIS_DOSYASI", true},
    {4, "Stokfis.FR3", "STOKFIS_DOSYASI", true},
    {5, "Mutabakat.FR3", nullptr, true},
    {6, "Cari_hareket_ayrinti.FR3", nullptr, true},
    {7, "Cari_hareket_kurlu.FR3", nullptr, true},
    {8, "Senet_Dokum.FR3", nullptr, true},
    {9, "Barkod.FR3", nullptr, true},
    {10, "PersonelAnaliz.FR3", nullptr, true},
    {11, "FinansalStok.FR3", nullptr, true},
    {12, "FiyatListesi.FR3", nullptr, true},
    {13, "CariDurum.FR3", nullptr, true},
    {14, "CariDurumTarih.FR3", nullptr, true},
    {15, "UretinFisiDokum.FR3", nullptr, true},
    {16, "Adres_Etiket.FR3", nullptr, true},
    {17, "Toplu_Adres_Etiket.FR3", nullptr, true},
    {18, "Uretim_Recete_Liste.FR3", nullptr, true},
    {19, "Fatura_KDV_Detayli.FR3", nullptr, true},
    {20, "UretimFisEmri.FR3", nullptr, true},
    {21, "ParekendeSatisFisi.FR3", nullptr, true},
    {22, "CariTediyeFisi.FR3", nullptr, true},
    {23, "CariTahsilatFisi.FR3", nullptr, true},
    {24, "PartiLotluBarkot.FR3", nullptr, true},
};

} // namespace

const BelgeTuru* belgeTuru(int kind)
{
    // The pointer handed out refers to the constant table, so it stays valid and must not be
    // freed.
    for (const BelgeTuru& k : Kinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

KullaniciDokumAyarlari KullaniciDokumAyarlari::oku(const QSqlDatabase& db, const QString& user)
{
    // The values are read by position below, so the order of the selected columns and the indexes
    // 0 to 6 have to change together.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT DOKUMTURU, YAZICI, YAZICI_IRS, FATURA_DOSYASI, IRSALIYE_DOSYASI, "
                                          "SIPARIS_DOSYASI, STOKFIS_DOSYASI FROM USERS WHERE USERNAME = ?"),
                           {user.toUpper()});
    KullaniciDokumAyarlari a;
    // Without a row the defaults stay: DOKUMTURU 0, which is MsDos, and empty names. A NULL column
    // reads the same way, as 0 or an empty string.
    if (q.next()) {
        a.DOKUMTURU = q.value(0).toInt();
        a.YAZICI = q.value(1).toString();
        a.YAZICI_IRS = q.value(2).toString();
        a.FATURA_DOSYASI = q.value(3).toString();
        a.IRSALIYE_DOSYASI = q.value(4).toString();
        a.SIPARIS_DOSYASI = q.value(5).toString();
        a.STOKFIS_DOSYASI = q.value(6).toString();
    }
    return a;
}

DokumOnerisi dokumOnerisi(int kind, const KullaniciDokumAyarlari& user)
{
    DokumOnerisi o;
    // Any stored value other than 1 counts as MsDos, so a 2 in USERS proposes the same as a 0.
    o.tur = user.DOKUMTURU == Windows ? Windows : MsDos;
    const BelgeTuru* k = belgeTuru(kind);
    if (!k)
        return o;
    QString own;
    switch (kind) {
    case 1: own = user.FATURA_DOSYASI; break;
    case 2: own = user.IRSALIYE_DOSYASI; break;
    case 3: own = user.SIPARIS_DOSYASI; break;
    case 4: own = user.STOKFIS_DOSYASI; break;
    default: break;
    }
    own = own.trimmed();
    // A user file of blanks only counts as not set: for kind 1, "  " is trimmed to nothing and
    // "Fatura.Mvr" is proposed.
    o.dosya = own.isEmpty() ? QString::fromUtf8(k->defaultFile) : own;
    // Comes after the user's own type because it overrides it: a user with DOKUMTURU 0 still gets
    // Windows for kind 3.
    if (k->windowsPreset)
        o.tur = Windows;
    o.eFatura = kind == 1;
    return o;
}

QString temizDosyaAdi(const QString& text)
{
    return QString(text).remove(u'"');
}

bool sablonDosyasi(const QString& text)
{
    // Quotes go first and blanks second, so a quoted name with blanks inside the quotes is still
    // recognised by its last three letters.
    return temizDosyaAdi(text).trimmed().right(3).toUpper() == QLatin1String("FR3");
}

YaziciListesi yaziciListesi(const QStringList& installed, const QString& programPrinter, const QString& ownPrinter)
{
    YaziciListesi l;
    for (const QString& p : installed) {
        if (p == programPrinter) {
            // The index is taken before the entry is appended, so it is the entry's own position.
            // It stays -1 when the program's printer is not installed.
            l.selected = int(l.entries.size());
            l.entries << p + QString::fromUtf8(VarsayilanEki);
        } else {
            l.entries << p;
        }
    }
    // Counted before the ports are added, so an index below it is an installed printer. With two
    // printers, the second being the program's, selected is 1, windowsCount is 2, the ports take 2
    // to 4, and a user's printer lands at 5 and takes the selection.
    l.windowsCount = int(l.entries.size());
    l.entries << QStringLiteral("LPT1:") << QStringLiteral("LPT2:") << QStringLiteral("COM1:");
    if (!ownPrinter.trimmed().isEmpty()) {
        l.entries << ownPrinter.trimmed();
        l.selected = int(l.entries.size()) - 1;
    }
    return l;
}

QString yaziciAdi(const QString& entry)
{
    const QString mark = QString::fromUtf8(VarsayilanEki);
    return entry.endsWith(mark) ? entry.left(entry.size() - mark.size()) : entry;
}

QString dokumDosyasiYolu(const QString& file, const QString& folder)
{
    const QString clean = temizDosyaAdi(file).trimmed();
    // An empty name has to stay empty, because QDir::filePath would turn it into the path of the
    // folder itself.
    if (clean.isEmpty() || QFileInfo(clean).isAbsolute() || folder.isEmpty())
        return clean;
    return QDir(folder).filePath(clean);
}

QString defaultTemplateFile(int kind)
{
    if (kind == 1)
        return QStringLiteral("Fatura.fr3");
    const BelgeTuru* k = belgeTuru(kind);
    return k && hasDefaultTemplate(kind) ? QString::fromUtf8(k->defaultFile) : QString();
}

bool ensureDefaultTemplate(int kind, const QString& path)
{
    // An existing file is left as it is, so a design the user has changed is not overwritten.
    if (QFileInfo::exists(path))
        return false;
    const QString name = QFileInfo(path).fileName();
    const QString templateFile = defaultTemplateFile(kind);
    if (!templateFile.isEmpty() && name.compare(templateFile, Qt::CaseInsensitive) == 0) {
        defaultTemplate(kind).save(path);
        return true;
    }
    if (kind == 1 && name.compare(QString::fromUtf8(belgeTuru(1)->defaultFile), Qt::CaseInsensitive) == 0) {
        // QSaveFile puts the file in place only on commit. A write that fails midway leaves no
        // partial layout, which the exists check above would take for a finished design on the
        // next call.
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(mvrYaz(defaultInvoiceLayout())) < 0 || !f.commit())
            return false;
        return true;
    }
    return false;
}

} // namespace darvo::report
