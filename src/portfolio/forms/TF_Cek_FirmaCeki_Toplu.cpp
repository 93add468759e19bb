/*
 * Collects a bank, a count, a total, a first due date and a first cheque number, has m_toplu turn
 * them into a run of cheques, shows the run in a grid and has it written. m_toplu holds the only
 * copy of the run: the grid carries text drawn from it, so an edit goes to m_toplu first and the
 * grid is filled again afterwards. Nothing can be handed over before olustur() has succeeded once,
 * as that is what enables the button F2 also depends on. Warnings, prompts and focus changes go
 * through m_port. The opener reads yazilan() once exec() has returned.
 */
#include "portfolio/forms/TF_Cek_FirmaCeki_Toplu.h"

#include "portfolio/FirmaEvraki.h"
#include "document/TaksitPlani.h"
#include "portfolio/forms/EvrakDialogParcalari.h"
#include "portfolio/forms/FirmaCekiFormu.h"
#include "ui/ActionButton.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/WidgetUserPort.h"
#include "accounts/AccountSlipPicks.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace darvo {

using portfolio::TopluFirmaCeki;

TF_Cek_FirmaCeki_Toplu::TF_Cek_FirmaCeki_Toplu(const QSqlDatabase& db, const FirmChequeBatch::Args& args,
                                               QWidget* parent)
    : FirmaCekiDialogu<QDialog>(db, parent), m_toplu(db, args)
{
    setObjectName(QStringLiteral("F_Cek_FirmaCeki_Toplu"));
    setWindowTitle(QStringLiteral("Toplu Firma Çeki Oluşturma"));

    auto* cari = new QGroupBox(QStringLiteral("Cari Bilgileri"), this);
    auto* cf = new QFormLayout(cari);
    CariKod = new QLabel(args.cariKod, cari);
    AdSoyad = new QLabel(args.cariAdi, cari);
    cf->addRow(QStringLiteral("Cari Kod :"), CariKod);
    cf->addRow(QStringLiteral("Ad Soyad :"), AdSoyad);

    auto* banka = new QGroupBox(QStringLiteral("Banka Bilgileri"), this);
    auto* bf = new QFormLayout(banka);
    bankaSatirlari(bf, banka);

    auto* f = new QFormLayout;
    Aciklama = new QLineEdit(this);
    Aciklama->setMaxLength(40);
    EvrakSayisi = new QSpinBox(this);
    // The lower bound of 1 means olustur() can pass the count on unchecked: an empty run cannot be
    // asked for here.
    EvrakSayisi->setRange(1, portfolio::kTopluCekEnFazla);
    EvrakSayisi->setValue(1);
    ToplamTutar = new QLineEdit(QStringLiteral("0.00"), this);
    BaslangicTarihi = new QDateEdit(QDate::currentDate().addDays(30), this);
    BaslangicTarihi->setCalendarPopup(true);
    BaslangicTarihi->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The suggested number is worked out from the present moment, so it differs between openings;
    // the user may overwrite it.
    IlkCekNo = new QLineEdit(QString::number(TopluFirmaCeki::varsayilanIlkCekNo(QDateTime::currentDateTime())), this);
    for (QWidget* w : std::initializer_list<QWidget*>{EvrakSayisi, ToplamTutar, BaslangicTarihi, IlkCekNo})
        w->setMaximumWidth(200);
    f->addRow(QStringLiteral("Açıklama  :"), Aciklama);
    f->addRow(QStringLiteral("Evrak Sayısı :"), EvrakSayisi);
    f->addRow(QStringLiteral("Toplam Tutar :"), ToplamTutar);
    f->addRow(QStringLiteral("Başlangış Tarihi :"), BaslangicTarihi);
    f->addRow(QStringLiteral("İlk Çekno :"), IlkCekNo);
    // These keys are how code that sees only the port reaches a box. olustur() itself sends the
    // focus to "TOPLAM" and "CEKNO", so a key renamed here must be renamed there too.
    m_port->setControl(QStringLiteral("ADET"), EvrakSayisi);
    m_port->setControl(QStringLiteral("TOPLAM"), ToplamTutar);
    m_port->setControl(QStringLiteral("VADE"), BaslangicTarihi);
    m_port->setControl(QStringLiteral("CEKNO"), IlkCekNo);

    Olustur = actionButton(QStringLiteral("&Oluştur "), this, [this] { olustur(); });
    Iptal = actionButton(QStringLiteral("İptal "), this, [this] { reject(); });
    EkleriAktar = actionButton(QStringLiteral("Ekleri Aktar (F2)"), this, [this] { ekleriAktar(); });
    // Off until a run exists; olustur() turns it on, and the F2 key asks for this same state.
    EkleriAktar->setEnabled(false);

    auto* ust = new QHBoxLayout;
    ust->addWidget(cari, 1);
    ust->addWidget(banka, 2);
    auto* orta = new QHBoxLayout;
    orta->addLayout(f, 1);
    auto* dugmeler = new QVBoxLayout;
    dugmeler->addWidget(Olustur);
    dugmeler->addWidget(Iptal);
    dugmeler->addStretch(1);
    orta->addLayout(dugmeler);

    Grid = new QTableWidget(0, TopluFirmaCeki::KolonSayisi, this);
    Grid->setHorizontalHeaderLabels(TopluFirmaCeki::basliklar());
    Grid->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->setStretchLastSection(true);
    // The loop goes by the length of this array, not by KolonSayisi, so a column added without a
    // width here keeps the default one.
    const int genislikler[] = {60, 120, 120, 60, 120, 90, 100};
    for (int c = 0; c < int(std::size(genislikler)); ++c)
        Grid->setColumnWidth(c, genislikler[c]);

    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(EkleriAktar);

    auto* v = new QVBoxLayout(this);
    v->addLayout(ust);
    v->addLayout(orta);
    v->addWidget(Grid, 1);
    v->addLayout(alt);

    connect(Grid, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { runAction([&] { hucreDegistir(r, c); }); });
    new KeyPreview(this, [this](QKeyEvent* e) {
        // Enter on the number pad arrives with KeypadModifier set, so that one modifier is let
        // through; a key with Ctrl, Alt or Shift is left to its usual handling.
        if (e->modifiers() != Qt::NoModifier && e->modifiers() != Qt::KeypadModifier)
            return false;
        switch (e->key()) {
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_F2:
            if (EkleriAktar->isEnabled())
                EkleriAktar->click();
            // F2 is used up even while the button is off, so it does not go on to the form keys.
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter edits a cell only while the grid has the focus; in the boxes above it falls
            // through to applyFormKeys.
            if (focusWidget() == Grid) {
                runAction([this] { hucreDegistir(Grid->currentRow(), Grid->currentColumn()); });
                return true;
            }
            break;
        default:
            break;
        }
        return applyFormKeys(this, e, {});
    });
    BankaKodu->setFocus();
    resize(960, 600);
}

// Both typed numbers are read before m_toplu is touched, so text that is no number leaves an
// earlier run and its grid as they were, with the focus on the box at fault.
void TF_Cek_FirmaCeki_Toplu::olustur()
{
    const auto toplam = Decimal::parseDisplay(ToplamTutar->text().trimmed());
    if (!toplam) {
        m_port->warn(QStringLiteral("Uyarı"), kSayiDegilMesaji);
        m_port->focus(QStringLiteral("TOPLAM"));
        return;
    }
    bool sayi = false;
    const qint64 ilk = IlkCekNo->text().trimmed().toLongLong(&sayi);
    if (!sayi) {
        m_port->warn(QStringLiteral("Uyarı"), kSayiDegilMesaji);
        m_port->focus(QStringLiteral("CEKNO"));
        return;
    }
    portfolio::TopluCekGirdisi g;
    g.bankaKodu = BankaKodu->currentData().toString();
    g.aciklama = Aciklama->text();
    g.adet = EvrakSayisi->value();
    g.toplam = *toplam;
    g.ilkVade = BaslangicTarihi->date();
    g.ilkCekNo = ilk;
    // m_toplu gets the port so that it can speak to the user itself; on a refusal this window adds
    // no message and leaves the grid and the button as they stand.
    if (!m_toplu.olustur(*m_port, g))
        return;
    gridiDoldur();
    Grid->setFocus();
    EkleriAktar->setEnabled(true);
}

void TF_Cek_FirmaCeki_Toplu::gridiDoldur()
{
    // Filling again is safe to repeat: setItem deletes the cell's former item and takes over the
    // new one. The cursor is put on the first amount only when there is none yet, so a later fill
    // does not move it.
    const int n = int(m_toplu.satirlar().size());
    Grid->setRowCount(n);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < TopluFirmaCeki::KolonSayisi; ++c) {
            auto* item = new QTableWidgetItem(m_toplu.hucre(r, c));
            if (c == TopluFirmaCeki::Tutar)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid->setItem(r, c, item);
        }
    }
    if (n > 0 && Grid->currentRow() < 0)
        Grid->setCurrentCell(0, TopluFirmaCeki::Tutar);
}

void TF_Cek_FirmaCeki_Toplu::hucreDegistir(int row, int column)
{
    // Enter on a grid without a current cell comes here with -1 for row and column and stops. The
    // row-number column, and whatever lies before it, cannot be edited.
    if (row < 0 || row >= int(m_toplu.satirlar().size()) || column <= TopluFirmaCeki::Sira)
        return;
    const auto cevap =
        m_port->prompt(QStringLiteral("Değer Girişi"), QStringLiteral(" Değer Giriniz"), m_toplu.hucre(row, column).trimmed());
    // A cancelled prompt ends here, while an emptied one goes on to m_toplu, which judges the
    // text.
    if (!cevap)
        return;
    // The value coming back is an error text, so having one means the change was refused and the
    // old cell stays.
    if (const auto hata = m_toplu.hucreDegistir(row, column, *cevap)) {
        m_port->warn(QStringLiteral("Uyarı"), *hata);
        return;
    }
    // The grid is filled whole rather than in the one cell, so anything else the change altered in
    // the run shows too. The cursor then returns to the edited cell.
    gridiDoldur();
    Grid->setCurrentCell(row, column);
}

void TF_Cek_FirmaCeki_Toplu::ekleriAktar()
{
    const int n = m_toplu.aktar(*m_port);
    // Zero written leaves the window open with the run still in place, to be corrected or tried
    // again. The count is stored before accept() because the opener reads it as soon as exec()
    // returns, and takes 0 as nothing written.
    if (n == 0)
        return;
    m_yazilan = n;
    accept();
}

} // namespace darvo
