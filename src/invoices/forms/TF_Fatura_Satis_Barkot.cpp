#include "invoices/forms/TF_Fatura_Satis_Barkot.h"

#include "invoices/forms/FaturaYazdir.h"
#include "invoices/forms/FiyatSorusu.h"
#include "invoices/forms/TF_Fatura_Satis_Liste.h"
#include "invoices/forms/TezgahSatirlari.h"

#include "accounts/AccountPicks.h"
#include "core/Lookups.h"
#include "core/Pickers.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "ui/ChoiceCells.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/TDBLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

TF_Fatura_Satis_Barkot::TF_Fatura_Satis_Barkot(QWidget* parent)
    : StokluBelgeFormu(invoices::BarkodluSatis::belgeOlustur(Connection::main()), parent)
{
    m_satis = std::make_unique<invoices::BarkodluSatis>(document(), port());
    m_satis->stokSatirlari().satirAlaninaGit = [this](const QString& alan) { moveToLineField(alan); };
    kur();
    yazdirici = [this](qint64 indexNo) { return invoices::faturaYazdir(Connection::main(), indexNo, port(), this); };
    setPrint([this] { yazdir(); });
}

TF_Fatura_Satis_Barkot::~TF_Fatura_Satis_Barkot() = default;

void TF_Fatura_Satis_Barkot::kur()
{
    const QSqlDatabase db = Connection::main();
    setWindowTitle(QStringLiteral("Barkot"));
    auto* kok = new QVBoxLayout(body());
    kok->setContentsMargins(4, 4, 4, 0);
    kok->addWidget(titleLine(QStringLiteral("Barkotlu Satış Faturası")));

    // ---- the invoice ----
    auto* fatKutusu = new QGroupBox(QStringLiteral("Fatura Bilgileri"), body());
    auto* g = new QGridLayout(fatKutusu);
    auto* cariKodu = new QLineEdit(fatKutusu);
    cariKodu->setObjectName(QStringLiteral("cariKodu"));
    cariKodu->setMaxLength(17);
    cariKoduKutusu(cariKodu);
    m_cariAdi = new QLabel(fatKutusu);
    auto* seri = new QLineEdit(fatKutusu);
    seri->setObjectName(QStringLiteral("seri"));
    seri->setMaxLength(3);
    seri->setFixedWidth(50);
    auto* numara = new QLineEdit(fatKutusu);
    numara->setObjectName(QStringLiteral("numara"));
    auto* tarih = new QDateEdit(fatKutusu);
    tarih->setCalendarPopup(true);
    m_kasa = new QLabel(fatKutusu);
    m_kasa->setObjectName(QStringLiteral("kasa"));
    m_personel = new QLabel(fatKutusu);
    m_personel->setObjectName(QStringLiteral("personel"));
    auto* aciklama = new QLineEdit(fatKutusu);
    aciklama->setMaxLength(250);
    auto* kapali = new QCheckBox(QStringLiteral("&Kapalı"), fatKutusu);
    auto* kdvDahil = new QCheckBox(QStringLiteral("KDV &Dahil"), fatKutusu);
    auto* iade = new QCheckBox(QStringLiteral("İ&ade"), fatKutusu);
    auto* noSatiri = new QHBoxLayout;
    noSatiri->addWidget(seri);
    noSatiri->addWidget(numara, 1);
    auto* bayraklar = new QHBoxLayout;
    bayraklar->addWidget(kapali);
    bayraklar->addWidget(kdvDahil);
    bayraklar->addWidget(iade);
    bayraklar->addStretch(1);
    g->addWidget(new QLabel(QStringLiteral("Cari Kodu"), fatKutusu), 0, 0);
    g->addWidget(cariKodu, 0, 1);
    g->addWidget(m_cariAdi, 0, 2, 1, 2);
    addCaptionedRow(g, 1, {{QStringLiteral("Fatura No"), noSatiri}, {QStringLiteral("Tarih"), tarih}});
    addCaptionedRow(g, 2, {{QStringLiteral("Kasa Adı :"), m_kasa}, {QStringLiteral("Satış Yapan Personel "), m_personel}});
    addCaptionedRow(g, 3, {{QStringLiteral("Fatura Notu"), aciklama}});
    g->addLayout(bayraklar, 4, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    kok->addWidget(fatKutusu);

    FieldBinder& alanlar = headerFields();
    alanlar.bind(cariKodu, QStringLiteral("CARIKOD"));
    alanlar.bind(seri, QStringLiteral("FATNOSOL"));
    alanlar.bind(numara, QStringLiteral("FATNOSAG"));
    alanlar.bind(tarih, QStringLiteral("TARIH"));
    alanlar.bind(aciklama, QStringLiteral("ACIKLAMA"));
    alanlar.bind(kapali, QStringLiteral("ACIKKAPALI"));
    alanlar.bind(kdvDahil, QStringLiteral("KDVDAHIL"));
    alanlar.bind(iade, QStringLiteral("IADE"));
    alanlar.setInsertOnly({QStringLiteral("FATNOSOL"), QStringLiteral("FATNOSAG"), QStringLiteral("CARIKOD")});
    bindNumberEdit(numara);
    setNewSlipField(QStringLiteral("CARIKOD"));

    // ---- the scanner box and the large total ----
    const Okuyucu okuyucu = okuyucuKutusu(8, 2);
    m_barkod = okuyucu.kutu;
    m_fiyatSor = fiyatSorKutusu(body(), QStringLiteral("TF_Fatura_Satis_Barkot"));
    m_fiyatSor->setFocusPolicy(Qt::NoFocus);
    m_buyukToplam = tutarKutusu(body(), 220);
    m_buyukToplam->setObjectName(QStringLiteral("buyukToplam"));
    QFont tf = m_barkod->font();
    tf.setPointSize(tf.pointSize() + 6);
    m_buyukToplam->setFont(tf);
    okuyucu.satir->addWidget(m_fiyatSor);
    okuyucu.satir->addStretch(1);
    okuyucu.satir->addWidget(m_buyukToplam);
    kok->addLayout(okuyucu.satir);

    // ---- the lines ----
    setLineColumns(tezgahSatirSutunlari({{QStringLiteral("KDV"), QStringLiteral("KDV"), 0},
                                         {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), -1},
                                         {QStringLiteral("DEPONO"), QStringLiteral("Depo"), -1},
                                         {QStringLiteral("NETFIYAT"), QStringLiteral("Net Fiyat"), -1},
                                         {QStringLiteral("TOPLAMFIYAT"), QStringLiteral("Toplam Fiyat"), 2}}),
                   tezgahTutarAlanlari(), 4);
    DatasetGridModel* m = linesModel();
    m->setReadOnlyFields({QStringLiteral("KDV"), QStringLiteral("NETFIYAT"), QStringLiteral("TOPLAMFIYAT")});
    m->setDecimalRange(QStringLiteral("MIKTAR"), 0, 6);
    m->setDecimalRange(QStringLiteral("FIYAT"), 2, 8);
    m->setDecimalRange(QStringLiteral("NETFIYAT"), 2, 7);
    stokAdiSutunu(1);
    new ChoiceCells(grid(), m, QStringLiteral("BIRIM"), lookup(db, Lookup::Units));
    new ChoiceCells(grid(), m, QStringLiteral("DEPONO"), lookup(db, Lookup::Warehouses));
    setLineColumnWidths({110, 260, 70, 95, 55, 55, 45, 70, 110, 95, 110});
    kok->addWidget(grid(), 1);
    // The service lines belong to the full sales invoice.
    if (secondGrid())
        secondGrid()->hide();

    // ---- the status line and the totals ----
    m_durum = durumSatiri();
    QGridLayout* alt = toplamlar({{QStringLiteral("Alt İskonto"), QStringLiteral("ALTISKONTO")},
                                  {QStringLiteral("Kalem İskontosu"), QStringLiteral("KALEMISKONTOSU")},
                                  {QStringLiteral("Masraf Tutarı"), QStringLiteral("MASRAFTUTARI")},
                                  {QStringLiteral("KDV Matrahı"), QStringLiteral("KDVMATRAHI")},
                                  {QStringLiteral("KDV Tutarı"), QStringLiteral("KDVTUTARI")},
                                  {QStringLiteral("Genel Toplam"), QStringLiteral("GENELTOPLAM")}},
                                 3, 100);
    auto* altSatir = new QHBoxLayout;
    auto* ipucu = new QLabel(QStringLiteral("F7 Fersonel Seçim  /  F10 Fatura Liste"), body());
    auto* solAlt = new QVBoxLayout;
    solAlt->addWidget(m_durum);
    solAlt->addWidget(ipucu);
    altSatir->addLayout(solAlt, 1);
    altSatir->addLayout(alt);
    kok->addLayout(altSatir);

    // ---- the buttons: a click presses the key ----
    addKeyButton(QStringLiteral("Yeni Fatura - F2"), QStringLiteral("yeniFatura"), Qt::Key_F2);
    addKeyButton(QStringLiteral("Fatuara Sil - F4"), QStringLiteral("faturaSil"), Qt::Key_F4);
    addKeyButton(QStringLiteral("Yenile - F5"), QStringLiteral("yenile"), Qt::Key_F5);
    addKeyButton(QStringLiteral("Fatura Kalemi Sil - F6"), QStringLiteral("kalemSil"), Qt::Key_F6);
    addKeyButton(QStringLiteral("Yazdır - F9"), QStringLiteral("yazdir"), Qt::Key_F9);
    auto* duzelt = new QPushButton(QStringLiteral("Fatura Düzelt"), this);
    duzelt->setObjectName(QStringLiteral("faturaDuzelt"));
    duzelt->setFocusPolicy(Qt::NoFocus);
    connect(duzelt, &QPushButton::clicked, this, [this] {
        runAction([this] { m_satis->duzelt(); });
        baslikGoster();
    });
    buttonRow()->addWidget(duzelt);

    setBarCaptions(QStringLiteral("Fatura"), QStringLiteral("Fatura Kalem"));
    nav()->setButtonVisible(TDBLabel::Bul, false);
    nav()->setButtonVisible(TDBLabel::Yazdir, false);

    gosterimiBagla(true);
    m_barkod->installEventFilter(this);
    QWidget::setTabOrder(cariKodu, seri);
    QWidget::setTabOrder(seri, numara);
    QWidget::setTabOrder(numara, tarih);
    QWidget::setTabOrder(tarih, aciklama);
    QWidget::setTabOrder(aciklama, m_barkod);
    baslikGoster();
}

bool TF_Fatura_Satis_Barkot::istekAlindi(OpenRequest& istek)
{
    if (istek.key.isEmpty())
        return false;
    bool ok = false;
    const qint64 anahtar = istek.key.toLongLong(&ok);
    runAction([&] {
        if (!ok || !document().showSlipByKey(anahtar)) {
            port().warn(QStringLiteral("Hata"), QStringLiteral("Kayıt Bulunamadı !\rF5 Yapın"));
            return;
        }
        document().endNewSlipMode();
    });
    return true;
}

void TF_Fatura_Satis_Barkot::acildi(const OpenRequest& istek)
{
    // A remembered customer sends the cashier straight to the scanner.
    const Dataset& h = document().header();
    if (istek.newRecord && h.isEditing() && !h.text(QStringLiteral("CARIKOD")).isEmpty())
        m_barkod->setFocus();
}

void TF_Fatura_Satis_Barkot::belgeGoster(Dataset& h, bool var)
{
    m_buyukToplam->setText(toplam(5)->text());
    const std::optional<AccountSummary> cari =
        var ? accountSummary(Connection::main(), h.text(QStringLiteral("CARIKOD"))) : std::nullopt;
    m_cariAdi->setText(cari ? cari->name : QString());
    m_kasa->setText(var ? h.text(QStringLiteral("KASAKODU")) : QString());
    m_personel->setText(var ? h.text(QStringLiteral("PERSONEL")) : QString());
    // Lines follow a saved invoice.
    grid()->setEnabled(h.state() != Dataset::State::Insert);
}

void TF_Fatura_Satis_Barkot::barkodOkut()
{
    const QString metin = m_barkod->text().trimmed();
    if (metin.isEmpty())
        return;
    invoices::TaramaSonucu sonuc;
    const auto fiyat = fiyatSorusu(m_fiyatSor, this);
    runAction([&] { sonuc = m_satis->tara(metin, fiyat); });
    if (!sonuc.eklendi)
        QApplication::beep();
    m_durum->setText(sonuc.durum);
    m_barkod->clear();
    m_barkod->setFocus();
    baslikGoster();
}

void TF_Fatura_Satis_Barkot::cariSecildiktenSonra()
{
    port().focus(QStringLiteral("FATNOSOL"));
}

void TF_Fatura_Satis_Barkot::yazdir()
{
    runAction([this] {
        Dataset& h = document().header();
        if (!h.isActive() || h.isEmpty() || h.isEditing())
            return;
        yazdirici(h.toLongLong(QStringLiteral("INDEXNO")));
    });
}

void TF_Fatura_Satis_Barkot::listedenAc()
{
    document().dropEmptySlip();
    const auto anahtar = TF_Fatura_Satis_Liste::sec(this);
    Dataset& h = document().header();
    if (h.isEditing())
        h.cancel();
    if (anahtar && document().showSlipByKey(*anahtar))
        document().endNewSlipMode();
}

bool TF_Fatura_Satis_Barkot::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier;
    QWidget* odak = QApplication::focusWidget();
    if (enter && odak == m_barkod) {
        barkodOkut();
        return true;
    }
    return StokluBelgeFormu::formKeyBeforeFilter(key, modifiers);
}

bool TF_Fatura_Satis_Barkot::formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers != Qt::NoModifier)
        return StokluBelgeFormu::formKeyBeforeBar(key, modifiers);
    switch (key) {
    case Qt::Key_F4:
        runAction([this] { m_satis->faturaSil(); });
        return true;
    case Qt::Key_F5:
        runAction([this] {
            document().header().refreshRecord();
            document().lines().refresh();
        });
        return true;
    case Qt::Key_F6:
        runAction([this] { m_satis->kalemSil(); });
        return true;
    case Qt::Key_F7:
        runAction([this] { m_satis->personelSec(); });
        baslikGoster();
        return true;
    case Qt::Key_F10:
        runAction([this] { listedenAc(); });
        return true;
    case Qt::Key_F12:
        close();
        return true;
    default:
        return StokluBelgeFormu::formKeyBeforeBar(key, modifiers);
    }
}

bool TF_Fatura_Satis_Barkot::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the scanner box completes the header before the first scan.
    if (watched == m_barkod && event->type() == QEvent::FocusIn) {
        runAction([this] {
            Dataset& l = document().lines();
            if (l.isEditing())
                l.cancel();
            Dataset& h = document().header();
            if (h.isEditing())
                h.post();
        });
    }
    return StokluBelgeFormu::eventFilter(watched, event);
}

} // namespace darvo
