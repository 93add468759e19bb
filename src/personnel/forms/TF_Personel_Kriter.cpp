/*
 * Builds the criteria window of the personnel reports, in two kinds that share one employee and
 * date block. The statement kind goes through the ReportDefinition: the base window collects the
 * criteria and the definition's function turns them into a report. The sales analysis replaces the
 * print button's handler and runs its own chain of print setup, template checks and template
 * print. Printing, setup and warnings go through three replaceable functions that the constructor
 * fills, so they are set before the window is used.
 */
#include "personnel/forms/TF_Personel_Kriter.h"
#include "accounts/AccountLookups.h"
#include "shell/ShellLookups.h"
#include "ui/LayoutFilePath.h"

#include "db/Connection.h"
#include "personnel/PersonelDokumleri.h"
#include "report/PrintSetup.h"
#include "treasury/HazineDokumleri.h"
#include "ui/ErrorReporting.h"
#include "ui/MessageBoxes.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>

namespace darvo {

using report::Criterion;

namespace {

// The returned function keeps only the pointer, not a copy of the text, so `tablo` has to outlive
// it; the callers pass string literals.
report::ChoiceSource ozelKodlar(const char* tablo)
{
    return [tablo](const QSqlDatabase& db) { return specialCodeChoices(db, QLatin1String(tablo)); };
}

QList<Criterion> kriterler(int tip)
{
    QList<Criterion> k{
        Criterion::codeRange(QStringLiteral("personel"), QString(), report::accountChoices(&treasury::personelHesaplari),
                             {}, {QStringLiteral("Personel Kodu "), QStringLiteral("Personel Adı ")}),
        Criterion::combo(QStringLiteral("kod1"), QStringLiteral("Özel Kod 1 :"), ozelKodlar("PERSONEL_KOD1"),
                         QStringLiteral("<Seçisiz>")),
        Criterion::combo(QStringLiteral("kod2"), QStringLiteral("Özel Kod 2 :"), ozelKodlar("PERSONEL_KOD2"),
                         QStringLiteral("<Seçisiz>")),
        Criterion::combo(QStringLiteral("merkez"), QStringLiteral("S Merkezi :"), report::lookupChoices(Lookup::Centres),
                         QStringLiteral("<Hepsi>")),
        Criterion::dateRange(QStringLiteral("tarih"), QStringLiteral("Hareket Tarihleri "), Criterion::CheckBox, false,
                             report::StartDay::Today, report::StartDay::Today),
    };
    // Any kind other than 2 stops here with the five shared criteria; the stock criteria exist
    // only in the analysis.
    if (tip != 2)
        return k;
    k << Criterion::codeRange(QStringLiteral("stok"), QStringLiteral("Stok Kriterleri"),
                              report::accountChoices(&personnel::stokKartlari), {},
                              {QStringLiteral("Stok Kod :"), QStringLiteral("Stok Adı :")});
    // The number goes into the criterion's key, its caption and the lookup alike: i = 3 gives
    // "ozelkod3", "Özel Kod 3 :" and the third stock special code list.
    for (int i = 1; i <= 4; ++i)
        k << Criterion::combo(QStringLiteral("ozelkod%1").arg(i), QStringLiteral("Özel Kod %1 :").arg(i),
                              report::lookupChoices({Lookup::StockSpecialCodes, i}), QStringLiteral("<Seçimsiz>"));
    k << Criterion::combo(QStringLiteral("grup"), QStringLiteral("Stok Grubu :"), report::lookupChoices(Lookup::StockGroups),
                          QStringLiteral("<Hepsi>"))
      << Criterion::combo(QStringLiteral("uretici"), QStringLiteral("Üretici Kodu :"),
                          report::lookupChoices(Lookup::Manufacturers), QStringLiteral("<Hepsi>"));
    return k;
}

// Puts a code box on `kod`; its name box follows it.
void koduSec(QComboBox* kutu, const QString& kod)
{
    if (!kutu)
        return;
    // A code missing from the list gives -1, and the box then keeps its present choice instead of
    // being cleared.
    const int i = kutu->findData(kod);
    if (i >= 0)
        kutu->setCurrentIndex(i);
}

} // namespace

ReportDefinition personelKriterRaporu(int raporTipi)
{
    const bool analiz = raporTipi == 2;
    return {{QStringLiteral("TF_Personel_Kriter"),
             analiz ? QStringLiteral("Personel Satış Analiz") : QStringLiteral("Personel Ektsre"),
             QStringLiteral("F_Personel_Kriter"), analiz ? QSize(560, 640) : QSize(520, 330)},
            kriterler(raporTipi),
            [](const QSqlDatabase& db, const report::Criteria& c) {
                // The chosen values are turned into the personnel criteria at print time, so each
                // run reads the window's current choices.
                const auto k = personnel::personelKriteri(c);
                return personnel::personelHareketListesi(report::FirmaBasligi::oku(db),
                                                         personnel::kriterEkstresi(db, k));
            }};
}

// The kind is narrowed to 1 or 2 here, in line with personelKriterRaporu, which treats everything
// but 2 as the statement: a request for 5 gives m_tip 1.
TF_Personel_Kriter::TF_Personel_Kriter(int raporTipi, const QSqlDatabase& db, QWidget* parent)
    : CriteriaDialog(personelKriterRaporu(raporTipi), db, parent), m_tip(raporTipi == 2 ? 2 : 1), m_db(db)
{
    yaziciSec = [this] {
        return report::DosYaziciget(personnel::satisAnaliziBasligi(), personnel::kSatisAnaliziDokumTuru, this);
    };
    sablonYazdir = [this](const QString& dosya, const report::Bindings& veri) {
        return report::SablonYazdir(dosya, veri, this);
    };
    uyar = [](const QString& metin) { uyariGoster(metin); };
    if (m_tip == 2) {
        // "Yazdır" prints through the user's template rather than the statement.
        printButton()->disconnect(this);
        // The disconnect above has to come before this connect: it drops every connection from the
        // button to this window and would take the new one with it.
        connect(printButton(), &QPushButton::clicked, this, [this] { analizYazdir(); });
    }
}

void TF_Personel_Kriter::personelSec(const QString& kod)
{
    // An opening without an employee leaves the range as the window set it up.
    if (kod.isEmpty())
        return;
    koduSec(control<QComboBox>(QStringLiteral("personel"), CodeFrom), kod);
    koduSec(control<QComboBox>(QStringLiteral("personel"), CodeTo), kod);
}

void TF_Personel_Kriter::analizYazdir()
{
    runAction([this] {
        // The criteria are read before the print setup opens, so the report uses the values that
        // stood when the button was pressed.
        const auto k = personnel::personelKriteri(chosen());
        const auto secim = yaziciSec();
        if (!secim)
            return;
        const QString dosya = chosenLayoutPath(secim->DokumDosyasi);
        // Two separate refusals with their own messages: first a layout with no path or no file,
        // then a file that exists but is not accepted as a template.
        if (dosya.isEmpty() || !QFileInfo::exists(dosya)) {
            uyar(report::dizaynDosyasiYokMesaji());
            return;
        }
        if (!report::sablonDosyasi(dosya)) {
            uyar(personnel::dizaynDosyasiUygunDegilMetni());
            return;
        }
        report::Bindings veri;
        veri.insert(personnel::kSatisAnaliziVerisi, personnel::satisAnalizi(m_db, k));
        sablonYazdir(dosya, veri);
    });
}

void personelKriterAc(const MenuCall& call)
{
    FormHost* host = formHost();
    TF_Personel_Kriter dialog(call.number.value_or(1), Connection::main(), host ? host->dialogParent() : nullptr);
    dressDialog(dialog, call);
    // The employee is put in before exec(), which returns only when the window closes.
    dialog.personelSec(call.key);
    dialog.exec();
}

} // namespace darvo
