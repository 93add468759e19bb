/*
 * Turns a finished monthly table into a chart window, and ties the year picker, the messages and
 * that window into one flow for the menu. The constructor converts the table once for drawing and
 * keeps only the database, the kind of analysis and the year. The print button passes these three
 * on, so the print-out is built afresh and not from the chart. When the chart module cannot be
 * loaded, the window still opens.
 */
#include "admin/forms/AylikAnalizGrafigi.h"

#include "admin/forms/TFormYilSec.h"
#include "db/Connection.h"
#include "modules/ChartModule.h"
#include "modules/Modules.h"
#include "ui/ErrorReporting.h"
#include "ui/MessageBoxes.h"
#include "ui/report/TF_Yazdir.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

namespace {

// Bars keep the order of g.cubuklar, and each value keeps its place in its series, so the first
// value belongs to the first entry of aylar.
modules::ChartData grafikVerisi(const admin::AnalizGrafigi& g)
{
    modules::ChartData d;
    d.title = g.baslik;
    d.categories = g.aylar;
    // Doubles for drawing only; the amounts stay in the analysis.
    const auto seri = [](const admin::GrafikSerisi& s) {
        modules::ChartSeries c{s.ad, {}};
        for (const Decimal& v : s.degerler)
            c.values << v.toDouble();
        return c;
    };
    for (const admin::GrafikSerisi& s : g.cubuklar)
        d.bars << seri(s);
    d.line = seri(g.cizgi);
    return d;
}

} // namespace

AylikAnalizGrafigi::AylikAnalizGrafigi(const QSqlDatabase& db, const admin::AylikTablo& tablo, QWidget* parent)
    : PlainDialog(QStringLiteral("AylikAnalizGrafigi"), {}, parent), m_db(db), m_tur(tablo.tur), m_yil(tablo.yil)
{
    const admin::AnalizGrafigi g = admin::analizGrafigi(tablo);
    setWindowTitle(g.baslik);
    QVBoxLayout* l = body();
    QString eksik;
    // When no table comes back, the text left in eksik takes the chart's place in the layout.
    if (const auto* t = modules::load<modules::ChartTable>(QStringLiteral("Aylık analiz grafiği"), &eksik)) {
        m_grafik = t->create(grafikVerisi(g), this);
        l->addWidget(m_grafik, 1);
    } else {
        // Without the chart the print-out is still there.
        auto* yok = new QLabel(eksik, this);
        yok->setWordWrap(true);
        yok->setAlignment(Qt::AlignCenter);
        l->addWidget(yok, 1);
    }
    auto* tuslar = new QHBoxLayout;
    tuslar->addStretch(1);
    BtnYazdir = new QPushButton(QStringLiteral("&Yazdır"), this);
    BtnYazdir->setObjectName(QStringLiteral("BtnYazdir"));
    BtnYazdir->setDefault(true);
    BtnKapat = rejectingButton(QStringLiteral("&Kapat"), QStringLiteral("BtnKapat"));
    tuslar->addWidget(BtnYazdir);
    tuslar->addWidget(BtnKapat);
    l->addLayout(tuslar);
    connect(BtnYazdir, &QPushButton::clicked, this, &AylikAnalizGrafigi::yazdirTiklandi);
    yazdir = [this](const report::Report& r) { report::Yazdir(r, this); };
    BtnYazdir->setFocus();
}

void AylikAnalizGrafigi::yazdirTiklandi()
{
    runAction([this] { yazdir(admin::analizDokumu(m_db, m_tur, m_yil)); });
}

void AylikAnalizGrafigi::goster(const QSqlDatabase& db, const admin::AylikTablo& tablo)
{
    QWidget* ust = QApplication::activeWindow();
    AylikAnalizGrafigi w(db, tablo, ust);
    // Without an active window there is no frame to copy, so a fixed size is used.
    if (ust)
        w.setGeometry(ust->window()->geometry());
    else
        w.resize(1366, 768);
    w.exec();
}

admin::AylikAnalizAkisi aylikAnalizAkisi()
{
    admin::AylikAnalizAkisi a;
    a.db = Connection::main();
    a.yilSor = [](const QString& yil) { return TFormYilSec::yilSec(yil); };
    a.uyar = [](bool sistem, const QString& baslik, const QString& mesaj) {
        if (sistem)
            bildirimGoster(baslik, mesaj);
        else
            UyariEkrani(1, baslik, mesaj, QStringLiteral("Tamam"));
    };
    // The lambda gets its own copy of the handle, because the local a is gone by the time goster
    // runs.
    const QSqlDatabase db = a.db;
    a.goster = [db](const admin::AylikTablo& t) { AylikAnalizGrafigi::goster(db, t); };
    return a;
}

} // namespace darvo
