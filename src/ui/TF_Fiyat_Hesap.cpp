/*
 * Puts number boxes, tick boxes and two buttons around m_hesap, which alone holds the values and
 * the choice of what is computed. Typing runs through yazildi(), which hands the number to m_hesap
 * and redraws the box named in its answer; a tick runs through isaretlendi(), after which all
 * three ticks are redrawn from m_hesap. The caller presets the values with baslat(), runs the
 * dialog and reads sonuc() once it has closed. Keys and mouse share one way out, since tus()
 * clicks the buttons.
 */
#include "ui/TF_Fiyat_Hesap.h"

#include "ui/FormSupport.h"
#include "ui/GridRows.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace darvo {

namespace {

using Kutu = FiyatHesabi::Kutu;
using Hesapla = FiyatHesabi::Hesapla;

// A plain number box: digits and one point, "," taken as the point. The
// decimals are bounded so that total = quantity x price x rate stays exact
// (4 + 7 + 7 decimals).
QLineEdit* sayiKutusu(int ondalik, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setAlignment(Qt::AlignRight);
    e->setMaxLength(24);
    // Up to 14 digits, then an optional separator with up to `ondalik` decimals: with 4, "12,3456"
    // can be typed and a fifth decimal is refused. Each part may be missing, so the box can be
    // emptied while editing. The longest entry, 14 + 1 + 7 characters, fits the limit of 24.
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,14}([.,][0-9]{0,%1})?").arg(ondalik)), e));
    return e;
}

} // namespace

TF_Fiyat_Hesap::TF_Fiyat_Hesap(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Fiyat_Hesap"));
    setWindowTitle(QStringLiteral("Fiyat Hesap"));

    // Borderless: the frame stands in for the window's edge.
    auto* cerceve = new QFrame(this);
    cerceve->setFrameShape(QFrame::Box);
    cerceve->setLineWidth(1);

    // The number boxes are created before the ticks and the buttons, and Qt's Tab order follows
    // creation, so Tab visits the numbers first.
    Tutar = sayiKutusu(4, cerceve);
    Tutar->setObjectName(QStringLiteral("Tutar"));
    Miktar = sayiKutusu(4, cerceve);
    Miktar->setObjectName(QStringLiteral("Miktar"));
    BFiyat = sayiKutusu(7, cerceve);
    BFiyat->setObjectName(QStringLiteral("BFiyat"));
    ParaKur = sayiKutusu(7, cerceve);
    ParaKur->setObjectName(QStringLiteral("ParaKur"));
    CheckBox1 = new QCheckBox(QStringLiteral("Hesapla"), cerceve);
    CheckBox2 = new QCheckBox(QStringLiteral("Hesapla"), cerceve);
    CheckBox3 = new QCheckBox(QStringLiteral("Hesapla"), cerceve);

    auto* g = new QGridLayout;
    const auto satir = [&](int row, const QString& etiket, QLineEdit* kutu, QCheckBox* isaret) {
        auto* l = new QLabel(etiket, cerceve);
        l->setBuddy(kutu);
        g->addWidget(l, row, 0, Qt::AlignRight);
        g->addWidget(kutu, row, 1);
        if (isaret)
            g->addWidget(isaret, row, 2);
    };
    satir(0, QStringLiteral("Toplan Tutar :"), Tutar, CheckBox1);
    satir(1, QStringLiteral("Miktar :"), Miktar, CheckBox2);
    satir(2, QStringLiteral("Birim Fiyat :"), BFiyat, CheckBox3);
    satir(3, QStringLiteral("Para Kuru :"), ParaKur, nullptr);
    g->setColumnStretch(1, 1);

    BtnTamam = new QPushButton(QStringLiteral("Tamam   [F2]"), cerceve);
    BtnIptal = new QPushButton(QStringLiteral("İptal   [ESC]"), cerceve);
    auto* tuslar = new QHBoxLayout;
    tuslar->addStretch();
    buttonRow(tuslar, {BtnTamam, BtnIptal}, true);
    auto* ic = new QVBoxLayout(cerceve);
    ic->addLayout(g);
    ic->addLayout(tuslar);
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(cerceve);
    resize(360, sizeHint().height());
    adjustSize();
    // Centred on the desktop, not on the window that opened it.
    if (const QScreen* ekran = screen())
        move(ekran->availableGeometry().center() - rect().center());

    // textEdited comes only from the user's edits, not from setText(), so filling a box in
    // goster() or rewriting it in yazildi() does not start another calculation.
    for (Kutu k : {Kutu::Tutar, Kutu::Miktar, Kutu::BirimFiyat, Kutu::Kur})
        connect(kutusu(k), &QLineEdit::textEdited, this, [this, k](const QString& t) { yazildi(k, t); });
    // Ticking by hand (a click or the space key on the focused box): this
    // one is computed, the other two are not.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { isaretlendi(Hesapla::Tutar); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { isaretlendi(Hesapla::Miktar); });
    connect(CheckBox3, &QCheckBox::clicked, this, [this] { isaretlendi(Hesapla::BirimFiyat); });
    connect(BtnTamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnIptal, &QPushButton::clicked, this, &QDialog::reject);
    new KeyPreview(this, [this](QKeyEvent* e) { return tus(e); });

    // The rate is not among the arguments, so its box shows whatever rate m_hesap holds after this
    // call.
    m_hesap.baslat(0, Decimal(0), Decimal(0), Decimal(0));
    for (Kutu k : {Kutu::Tutar, Kutu::Miktar, Kutu::BirimFiyat, Kutu::Kur})
        goster(k);
    isaretleriGoster();
    Tutar->setFocus();
}

void TF_Fiyat_Hesap::baslat(int hesapla, const FiyatHesapDegerleri& d)
{
    m_hesap.baslat(hesapla, d.tutar, d.miktar, d.birimFiyat);
    for (Kutu k : {Kutu::Tutar, Kutu::Miktar, Kutu::BirimFiyat, Kutu::Kur})
        goster(k);
    isaretleriGoster();
}

QLineEdit* TF_Fiyat_Hesap::kutusu(Kutu kutu) const
{
    switch (kutu) {
    case Kutu::Tutar: return Tutar;
    case Kutu::Miktar: return Miktar;
    case Kutu::BirimFiyat: return BFiyat;
    case Kutu::Kur: break;
    }
    return ParaKur;
}

void TF_Fiyat_Hesap::yazildi(Kutu kutu, const QString& text)
{
    QString t = text.trimmed();
    if (t.contains(u',')) {
        t.replace(u',', u'.');
        QLineEdit* e = kutusu(kutu);
        // Saved because setText() moves the cursor to the end. One character replaces one, so the
        // position still fits the new text.
        const int imlec = e->cursorPosition();
        e->setText(t);
        e->setCursorPosition(imlec);
    }
    // An empty box is 0; a half-typed "12." is 12.
    const std::optional<Decimal> d = t.isEmpty() ? std::optional<Decimal>(Decimal(0)) : Decimal::parse(t);
    // Text that is no number leaves m_hesap and the other boxes as they were.
    if (!d)
        return;
    // Only the box named in the answer is rewritten; without an answer the texts stay as typed.
    if (const auto hesaplanan = m_hesap.degistir(kutu, *d))
        goster(*hesaplanan);
}

void TF_Fiyat_Hesap::goster(Kutu kutu)
{
    QLineEdit* e = kutusu(kutu);
    const QSignalBlocker sessiz(e);
    e->setText(FiyatHesabi::metin(m_hesap.deger(kutu)));
}

void TF_Fiyat_Hesap::isaretlendi(Hesapla h)
{
    m_hesap.isaretle(h);
    isaretleriGoster();
}

void TF_Fiyat_Hesap::isaretleriGoster()
{
    // After a click Qt has already flipped that box, so all three are set again from m_hesap; h
    // has one value, so at most one ends up ticked. setChecked() does not emit clicked, so this
    // does not lead back to isaretlendi().
    const Hesapla h = m_hesap.isaretli();
    CheckBox1->setChecked(h == Hesapla::Tutar);
    CheckBox2->setChecked(h == Hesapla::Miktar);
    CheckBox3->setChecked(h == Hesapla::BirimFiyat);
}

FiyatHesapDegerleri TF_Fiyat_Hesap::degerler() const
{
    return {m_hesap.tutar(), m_hesap.miktar(), m_hesap.birimFiyat()};
}

std::optional<FiyatHesapDegerleri> TF_Fiyat_Hesap::sonuc() const
{
    // The result is Rejected until accept() runs, so a dialog not yet confirmed gives nothing
    // either.
    if (result() != QDialog::Accepted)
        return std::nullopt;
    return degerler();
}

bool TF_Fiyat_Hesap::tus(QKeyEvent* e)
{
    // The key filter turns Esc into F12 and the configured save key into F2.
    return applyFormKeys(this, e, [this](int key, Qt::KeyboardModifiers mods) {
        // F2 or F12 together with Shift, Ctrl or Alt is not taken; false reports the key as not
        // acted on.
        if (mods != Qt::NoModifier)
            return false;
        switch (key) {
        case Qt::Key_F2:
            BtnTamam->click();
            return true;
        case Qt::Key_F12:
            BtnIptal->click();
            return true;
        default:
            return false;
        }
    });
}

} // namespace darvo
