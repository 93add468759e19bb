/*
 * Works out what the print setup offers: a print type and design file from the user's USERS row
 * and the kind's registered proposal, and a printer list with one entry preselected. The kinds
 * must be registered before oku runs, since their column names shape its query; the proposal
 * functions then work from its result without the database. The last confirmed printer and type
 * are kept as one settings string per firm and kind.
 */
#include "report/PrintSetup.h"

#include "db/Connection.h"
#include "core/Settings.h"
#include "core/TurkceMetin.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace darvo::report {

KullaniciDokumAyarlari KullaniciDokumAyarlari::oku(const QSqlDatabase& db, const QString& user)
{
    // The columns are the program's own names, as the kinds registered them.
    QStringList columns;
    // Kinds may share a column, so repeats are dropped and each is selected once.
    for (const PrintKind& k : PrintKinds::all())
        for (const QString& c : {k.proposal.userColumn, k.proposal.printerColumn})
            if (!c.isEmpty() && !columns.contains(c))
                columns << c;
    QString sql = QStringLiteral("SELECT DOKUMTURU");
    for (const QString& c : columns)
        sql += QStringLiteral(", ") + c;
    QSqlQuery q = runQuery(db, sql + QStringLiteral(" FROM USERS WHERE USERNAME = ?"), {trBuyuk(user)});
    KullaniciDokumAyarlari a;
    if (q.next()) {
        a.DOKUMTURU = q.value(0).toInt();
        // DOKUMTURU takes result position 0, so columns[0] is read from position 1.
        for (int i = 0; i < columns.size(); ++i)
            a.columns.insert(columns[i], q.value(i + 1).toString());
    }
    return a;
}

DokumOnerisi dokumOnerisi(int kind, const KullaniciDokumAyarlari& user)
{
    DokumOnerisi o;
    // A stored value other than 1 falls back to MsDos.
    o.tur = user.DOKUMTURU == Windows ? Windows : MsDos;
    const auto k = PrintKinds::find(kind);
    if (!k)
        return o;
    const DesignFileProposal& p = k->proposal;
    // A name of blanks counts as no file of the user's own and gives the default.
    const QString own = p.userColumn.isEmpty() ? QString() : user.columns.value(p.userColumn).trimmed();
    o.dosya = own.isEmpty() ? p.defaultFile : own;
    if (p.windowsPreset)
        o.tur = Windows;
    o.eFatura = p.eInvoiceStep;
    return o;
}

QString kullaniciYazicisi(int kind, const KullaniciDokumAyarlari& user)
{
    const auto k = PrintKinds::find(kind);
    return k && !k->proposal.printerColumn.isEmpty() ? user.columns.value(k->proposal.printerColumn) : QString();
}

QString temizDosyaAdi(const QString& text)
{
    return QString(text).remove(u'"');
}

bool sablonDosyasi(const QString& text)
{
    // No dot is required: the bare text "fr3" passes too.
    return temizDosyaAdi(text).trimmed().right(3).toUpper() == QLatin1String("FR3");
}

YaziciListesi yaziciListesi(const QStringList& installed, const QString& programPrinter, const QString& ownPrinter)
{
    YaziciListesi l;
    for (const QString& p : installed) {
        if (p == programPrinter) {
            // The index is taken before the entry is appended. With printers A and B and B the
            // program's, selected is 1 and windowsCount 2; an own printer then lands at index 5,
            // after the three ports, and takes the selection.
            l.selected = int(l.entries.size());
            l.entries << p + QString::fromUtf8(VarsayilanEki);
        } else {
            l.entries << p;
        }
    }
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

namespace {

constexpr const char* RememberedKey = "\\SOFTWARE\\DARVO\\DokumYazicilari";

// "ACME.GDB_1": the firm's file name (the same firm in every year) and the kind.
QString rememberedName(const QString& firm, int kind)
{
    return QFileInfo(firm.trimmed()).fileName().toUpper() + u'_' + QString::number(kind);
}

} // namespace

std::optional<HatirlananYazici> hatirlananYazici(const Settings& settings, const QString& firm, int kind)
{
    const QString stored = settings.regReadString(QString::fromLatin1(RememberedKey), rememberedName(firm, kind));
    // "<type>|<printer>"
    const qsizetype bar = stored.indexOf(u'|');
    // The type is one character, so the bar must sit at index 1: "1|Ofis" gives Windows and
    // "Ofis". An empty string has no bar and stops here, before its first character is read.
    if (firm.trimmed().isEmpty() || bar != 1 || stored.mid(2).trimmed().isEmpty())
        return std::nullopt;
    return HatirlananYazici{stored.mid(2), stored.at(0) == u'1' ? Windows : MsDos};
}

void yaziciyiHatirla(Settings& settings, const QString& firm, int kind, const HatirlananYazici& secim)
{
    const QString printer = yaziciAdi(secim.yazici).trimmed();
    // A blank firm would give the name "_1" for kind 1, shared by all firms without a name.
    if (firm.trimmed().isEmpty() || printer.isEmpty())
        return;
    settings.regWriteString(QString::fromLatin1(RememberedKey), rememberedName(firm, kind),
                            QString::number(secim.tur == Windows ? 1 : 0) + u'|' + printer);
}

QString dokumDosyasiYolu(const QString& file, const QString& folder)
{
    const QString clean = temizDosyaAdi(file).trimmed();
    if (clean.isEmpty() || QFileInfo(clean).isAbsolute() || folder.isEmpty())
        return clean;
    return QDir(folder).filePath(clean);
}

QString dizaynDosyasiYokMesaji()
{
    return QStringLiteral("Yazdırma Dosyasına Ulaşılamıyor. Lütfen Seçilmiş Dizayn Dosyasını Kontrol Ediniz.");
}

} // namespace darvo::report
