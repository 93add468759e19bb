// The headers of the sales and the purchase invoice windows: the order Tab
// and Enter take through them, from the account code to the lines, and the
// caption each box stands beside.

#include "stock/StockFirm.h"

#include "core/Session.h"
#include "db/Connection.h"
#include "invoices/forms/TF_Fatura_Alis.h"
#include "invoices/forms/TF_Fatura_Satis.h"
#include "ui/FieldBinder.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <functional>
#include <memory>

namespace darvo::test {
namespace {

class InvoiceHeaderTest : public StockFirm {
protected:
    // The windows are built without a connection argument, so the firm's database has to be open
    // under the main connection's name before a test makes one. The base SetUp comes first, and
    // the session is reset so that no state of an earlier test reaches the windows.
    void SetUp() override
    {
        StockFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
    }
    // The reverse order of SetUp: the connection to the database file is closed before the base
    // class tears its firm down.
    void TearDown() override
    {
        Connection::close(Connection::mainName());
        StockFirm::TearDown();
    }
};

// The header's field of a control, or its object name when it is not bound.
QString adi(FieldBinder& alanlar, QWidget* w)
{
    // The fallback puts an unbound control into the compared order under its object name, so a
    // stray Tab stop fails the test and can be found.
    const QString alan = alanlar.fieldOf(w);
    return alan.isEmpty() ? w->objectName() : alan;
}

// The controls Tab reaches from the account code until the pages of lines.
QStringList girisSirasi(FaturaFormu& form, FieldBinder& alanlar)
{
    QStringList sira{adi(alanlar, form.cariKodu())};
    // Qt's focus chain is a ring, so the walk ends at the account code again if the pages are
    // never met.
    for (QWidget* w = form.cariKodu()->nextInFocusChain(); w != form.cariKodu(); w = w->nextInFocusChain()) {
        if (w == form.sayfalar() || form.sayfalar()->isAncestorOf(w))
            break;
        // A date box's own line edit is part of the box.
        if ((w->focusPolicy() & Qt::TabFocus) && alanlar.fieldOf(w->parentWidget()).isEmpty())
            sira << adi(alanlar, w);
    }
    return sira;
}

// The caption in the grid column before the cell that holds `w`.
QString basligi(QWidget* w)
{
    // A box placed in a nested layout still has the widget that owns the outer grid as its parent,
    // so the search can start from the parent's layout.
    auto* g = qobject_cast<QGridLayout*>(w->parentWidget()->layout());
    if (!g)
        return QStringLiteral("<no grid>");
    for (int i = 0; i < g->count(); ++i) {
        QLayoutItem* item = g->itemAt(i);
        // A cell matches when it holds the box itself or a layout directly containing it. Two
        // boxes sharing one cell therefore get the same caption, as TARIH and SAAT do in the sales
        // window.
        if (item->widget() != w && !(item->layout() && item->layout()->indexOf(w) >= 0))
            continue;
        int r, c, rs, cs;
        g->getItemPosition(i, &r, &c, &rs, &cs);
        // Column 0 has no cell before it. That, an empty cell and a neighbour other than a label
        // all give an empty caption, which is what ACIKKAPALI expects.
        QLayoutItem* once = c > 0 ? g->itemAtPosition(r, c - 1) : nullptr;
        auto* etiket = once ? qobject_cast<QLabel*>(once->widget()) : nullptr;
        return etiket ? etiket->text() : QString();
    }
    return QStringLiteral("<not in the grid>");
}

struct Pencere {
    const char* ad;
    // A factory and not a ready window, so each form is built in its own turn of the loop.
    std::function<std::unique_ptr<FaturaFormu>()> ac;
    QStringList sira;
    // Compared with the label's raw text: the "&" of a shortcut and trailing blanks count.
    QList<QPair<QString, QString>> basliklar; // field, caption
};

TEST_F(InvoiceHeaderTest, TabGoesThroughTheHeaderInItsOrderAndEachBoxKeepsItsCaption)
{
    const Pencere pencereler[] = {
        {"sales",
         [] { return std::make_unique<TF_Fatura_Satis>(); },
         {"CARIKOD", "GONDERIM_SEKLI", "FATNOSOL", "FATNOSAG", "TARIH", "SAAT", "ODEMETARIHI", "TESLIMALAN", "OZELKOD",
          "ACIKLAMA", "STOPAJ_ORAN", "PERSONEL", "S_MERKEZI", "ACIKKAPALI", "KDVDAHIL", "IADE"},
         {{"GONDERIM_SEKLI", "Gönderim Şekli"},
          {"FATNOSOL", "Fatura No"},
          {"FATNOSAG", "Fatura No"},
          {"TARIH", "Tarih / Saat"},
          {"SAAT", "Tarih / Saat"},
          {"ODEMETARIHI", "Ödeme Tarihi"},
          {"TESLIMALAN", "Teslim Alan"},
          {"OZELKOD", "Özel Kod"},
          {"ACIKLAMA", "Açıklama"},
          {"PERSONEL", "Satış Yapan Pe&rsonel :"},
          {"FATURANOTU", "Fatura Notu :"},
          {"STOPAJ_ORAN", "Stopaj %"},
          {"ACIKKAPALI", ""}}},
        {"purchase",
         [] { return std::make_unique<TF_Fatura_Alis>(); },
         {"CARIKOD", "FATNOSOL", "FATNOSAG", "TARIH", "ODEMETARIHI", "TESLIMALAN", "OZELKOD", "S_MERKEZI", "ACIKLAMA",
          "ACIKKAPALI", "KDVDAHIL", "IADE", "ISK1", "ISK2", "ISK3", "EKMASRAF", "EKMASRAF_ACIKLAMA"},
         {{"FATNOSOL", "Fatura No"},
          {"TARIH", "Tarih"},
          {"ODEMETARIHI", "Ödeme Tarihi"},
          {"TESLIMALAN", "Teslim Alan"},
          {"OZELKOD", "Özel Kod"},
          {"S_MERKEZI", "S. Merkezi"},
          {"ACIKLAMA", "Fatura Notu"},
          {"IRSNOLARI", "İrsaliye No "},
          {"ISK1", ""}}},
    };
    for (const Pencere& p : pencereler) {
        SCOPED_TRACE(p.ad);
        std::unique_ptr<FaturaFormu> form = p.ac();
        form->resize(1366, 768);
        form->show();
        // Runs the pending show and layout events before the header is inspected.
        QApplication::processEvents();
        FieldBinder& alanlar = form->headerFields();
        // Joined into one string, so a failure prints both orders whole.
        EXPECT_EQ(girisSirasi(*form, alanlar).join(u' ').toStdString(), p.sira.join(u' ').toStdString());
        for (const auto& [alan, baslik] : p.basliklar) {
            QWidget* kutu = alanlar.controlOf(alan);
            // Must be an ASSERT: basligi() dereferences the box.
            ASSERT_NE(kutu, nullptr) << alan.toStdString();
            EXPECT_EQ(basligi(kutu), baslik) << alan.toStdString();
        }
        form->close();
    }
}

} // namespace
} // namespace darvo::test
