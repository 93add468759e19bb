/*
 * Offers the pending work-order lines for marking and writes the marked ones into a production
 * slip whose key the caller gives. search() turns the recipe, number and date controls into one
 * filter, refills the single row dataset and brings the marks and counts back in step with it.
 * choose() asks for confirmation, reads the marked rows out of that dataset and hands them over in
 * one call; if that call fails, the marks are cleared and the list is read again. The ready flag
 * keeps search() from running until the constructor has created the dataset.
 */
#include "production/forms/TF_Uretim_Emri_Secim.h"

#include "db/Dataset.h"
#include "production/UretimEmriAktarimi.h"
#include "production/UretimRaporlari.h"
#include "ui/CodeNamePair.h"
#include "ui/DatasetGridModel.h"
#include "ui/ErrorReporting.h"
#include "ui/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace darvo {

TF_Uretim_Emri_Secim::TF_Uretim_Emri_Secim(const QSqlDatabase& db, qint64 hedefFis, QWidget* parent)
    : MarkingPickerForm(parent), m_db(db), m_hedef(hedefFis)
{
    setWindowTitle(QStringLiteral("Üretim Emri Aktarım"));
    resize(1040, 560);
    // The recipe by its code or by its name, the two boxes kept in step.
    m_recete = new QComboBox(this);
    m_receteAdi = new QComboBox(this);
    m_receteAdi->setMinimumWidth(220);
    runAction([this] { linkCodeAndNameByName(m_recete, m_receteAdi, production::receteler(m_db)); });
    addSearchWidget(QStringLiteral("Reçete Kodu"), m_recete);
    addSearchWidget(QStringLiteral("Reçete Adı"), m_receteAdi);
    // Connected only after the two boxes are filled and linked, so filling them does not start a
    // search. From then on a changed recipe lists again at once.
    connect(m_recete, &QComboBox::currentIndexChanged, this, [this] { runAction([this] { Ara(); }); });
    m_fisIlk = addSearchField(QStringLiteral("İş Emri No"), 11);
    m_fisSon = addSearchField(QStringLiteral("İş Emri No (Son)"), 11);
    addDateRange(QStringLiteral("Fiş Tarihi :"), m_tarihSiniri, m_tarihIlk, m_tarihSon);
    addDateRange(QStringLiteral("Üretim Tarihi :"), m_uretimSiniri, m_uretimIlk, m_uretimSon);
    const QDate bugun = QDate::currentDate();
    // The production range starts at the first of the current month, so on 15 May it begins on 1
    // May. It counts only while its box is ticked.
    m_uretimIlk->setDate(QDate(bugun.year(), bugun.month(), 1));

    addMarkingButtons();
    SecimiAktar->setText(QStringLiteral("&Aktar (F2)"));
    BtnIptal->setText(QStringLiteral("&Kapat"));
    setMarkedTotalCaption(QStringLiteral("Seçilen Toplam Miktar = "),
                          [](const Decimal& miktar) { return DatasetGridModel::formatRange(miktar, 0, 4); });
    // The pending quantities are no amount: only the chosen ones are added up.
    Toplam->hide();

    m_satirlar = new Dataset(m_db, this);
    auto* model = new DatasetGridModel(m_satirlar, this);
    model->setColumns({{QStringLiteral("FISNO"), QStringLiteral("Fiş No"), -1},
                       {QStringLiteral("TARIH"), QStringLiteral("Fiş Tarihi"), -1},
                       {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                       {QStringLiteral("RECETEKODU"), QStringLiteral("Reçete Kodu"), -1},
                       {QStringLiteral("RECETEADI"), QStringLiteral("Reçete Adı"), -1},
                       {QStringLiteral("URETIM_TARIHI"), QStringLiteral("Üretim Tarihi"), -1},
                       {QStringLiteral("BEKLEYEN_MIKTAR"), QStringLiteral("Miktar"), -1}});
    // The list is built once on opening and again on "Listele".
    m_hazir = true;
    // The dataset is filled before the view and the marking are set up over it.
    search();
    setUpList(*m_satirlar, markingView(model));
    model->setDecimalRange(QStringLiteral("BEKLEYEN_MIKTAR"), 0, 4);
    // Marks are kept by INDEXNO and not by row position, and the pending quantity is what the
    // total of the marked rows adds up.
    markBy(QStringLiteral("INDEXNO"), QStringLiteral("BEKLEYEN_MIKTAR"));
    Liste->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    Ara();
}

void TF_Uretim_Emri_Secim::search()
{
    // Nothing may pass here before m_hazir is set, because m_satirlar is dereferenced below and is
    // still null until late in the constructor.
    if (!m_hazir)
        return;
    UretimEmriFiltresi f;
    f.receteKodu = linkedAccountCode(m_recete);
    f.fisNoIlk = m_fisIlk->text().trimmed();
    f.fisNoSon = m_fisSon->text().trimmed();
    // An unticked range leaves both dates in the filter at their defaults, whatever the date boxes
    // show.
    if (m_tarihSiniri->isChecked()) {
        f.tarihIlk = m_tarihIlk->date();
        f.tarihSon = m_tarihSon->date();
    }
    if (m_uretimSiniri->isChecked()) {
        f.uretimTarihiIlk = m_uretimIlk->date();
        f.uretimTarihiSon = m_uretimSon->date();
    }
    bekleyenEmirListesi(*m_satirlar, f);
    // After a narrower search some marked rows may be gone. Their marks are dropped before the
    // counts are refreshed, so the totals do not include them.
    dropUnlistedMarks();
    refreshCounts();
}

int TF_Uretim_Emri_Secim::listedCount() const
{
    // Zero until the dataset exists and is open, which also lets listedTotal() run early, since
    // its loop then does nothing.
    return m_satirlar && m_satirlar->isActive() ? m_satirlar->recordCount() : 0;
}

Decimal TF_Uretim_Emri_Secim::listedTotal() const
{
    Decimal t;
    // Values are read by row number, so adding them up does not move the list's current row.
    // Pending quantities of 12.5 and 3 give 15.5.
    for (int r = 0; r < listedCount(); ++r)
        t += Decimal::fromVariant(m_satirlar->valueAt(r, m_satirlar->fieldIndex(QStringLiteral("BEKLEYEN_MIKTAR"))));
    return t;
}

// True only when the lines were written; a "no", an empty marking and a failed transfer all give
// false.
bool TF_Uretim_Emri_Secim::choose()
{
    if (!evetHayir(QStringLiteral("Aktarım İşlemi Yapılacak\n Devam Etmek İstediğinizden Emin misiniz?")))
        return false;
    const QList<int> isaretli = markedRows();
    if (isaretli.isEmpty())
        return false;
    QList<BekleyenEmirSatiri> secilen;
    // The rows are copied out before the transfer starts, so the transfer works from this list and
    // not from the dataset on the screen.
    for (int r : isaretli)
        secilen.append(bekleyenEmirSatiri(*m_satirlar, r));
    bool yazildi = false;
    // yazildi is set after the transfer has returned, so an error that runAction catches leaves it
    // false. In that case m_aktarilan keeps its earlier value too.
    runAction([&] {
        m_aktarilan = emirSatirlariniAktar(m_db, m_hedef, secilen);
        yazildi = true;
    });
    if (!yazildi) {
        // Refused (produced meanwhile): the list as it is now.
        clearMarks();
        Ara();
    }
    return yazildi;
}

} // namespace darvo
