/*
 * Takes the payment of a retail sale: the amount received, the cash box and a description, with
 * the change worked out while the amount is typed. The amount box is the centre of it, as typing
 * and the quick buttons both change its text, and each change runs paraUstunuYaz().
 * tamamlaBasildi() checks the amount first and the cash box second, and accepts the dialog only
 * when both checks return an empty message. odeme() builds the answer from the boxes at the time
 * of the call, so the caller must read it while the dialog still exists.
 */
#include "invoices/forms/TF_Parakende_Satis_Odeme.h"

#include "core/Pickers.h"
#include "db/Formats.h"
#include "ui/MessageBoxes.h"
#include "accounts/AccountSlipPicks.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace darvo {

namespace {

// A framed label for a value that cannot be edited. `punto` is added to the font's point size and
// also makes the text bold and right-aligned, so 6 turns a 9 point font into 15; 0 leaves the
// label plain.
QLabel* degerKutusu(const QString& metin, QWidget* ebeveyn, int punto = 0)
{
    auto* l = new QLabel(metin, ebeveyn);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumHeight(26);
    if (punto) {
        QFont f = l->font();
        f.setPointSize(f.pointSize() + punto);
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return l;
}

} // namespace

TF_Parakende_Satis_Odeme::TF_Parakende_Satis_Odeme(const invoices::OdemeOnerisi& oneri, QWidget* parent)
    : QDialog(parent), m_oneri(oneri)
{
    setObjectName(QStringLiteral("F_Parakende_Satis_Odeme"));
    setWindowTitle(QStringLiteral("Parakende Satış  Tahsilat"));
    auto* kok = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    kok->addLayout(g);
    int satir = 0;
    // Puts a label and its widget in the next free grid row and advances `satir`. Rows whose right
    // side is a layout cannot go through here and must advance `satir` themselves, or the next row
    // would land on top of them.
    const auto ekle = [&](const QString& etiket, QWidget* w) {
        g->addWidget(new QLabel(etiket, this), satir, 0);
        g->addWidget(w, satir, 1);
        ++satir;
    };
    ekle(QStringLiteral("Cari Hesap :"), degerKutusu(oneri.cariAdi, this));
    ekle(QStringLiteral("Toplam Tutar :"), degerKutusu(formatAmount(oneri.toplam), this, 6));

    m_alinan = new QLineEdit(oneri.alinan.toString(2), this);
    m_alinan->setObjectName(QStringLiteral("alinan"));
    m_alinan->setAlignment(Qt::AlignRight);
    m_alinan->setMaxLength(18);
    // At most 14 digits, then optionally one comma or point with up to two decimals: 1250,5 can be
    // typed, 1.250,00 cannot, because there is no room for a thousands separator. An empty box is
    // valid here and is judged only in tamamlaBasildi().
    m_alinan->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,14}([.,][0-9]{0,2})?")), m_alinan));
    QFont buyuk = m_alinan->font();
    buyuk.setPointSize(buyuk.pointSize() + 6);
    buyuk.setBold(true);
    m_alinan->setFont(buyuk);
    m_alinan->setReadOnly(!oneri.alinanDegistirilir);
    // textChanged also fires for setText(), which is how the quick buttons refresh the change.
    // m_paraUstu is still null at this point, so nothing may alter the amount until that label is
    // created below; the first change is written at the end of the constructor.
    connect(m_alinan, &QLineEdit::textChanged, this, [this] { paraUstunuYaz(); });
    ekle(QStringLiteral("Alınan  Tutar :"), m_alinan);

    auto* hizli = new QHBoxLayout;
    for (int tutar : invoices::hizliTutarlar()) {
        auto* d = new QPushButton(QString::number(tutar) + QStringLiteral(" TL"), this);
        d->setObjectName(QStringLiteral("hizli") + QString::number(tutar));
        d->setAutoDefault(false);
        d->setMinimumHeight(34);
        // A read-only line edit still accepts setText(), so a fixed amount has to lock these
        // buttons as well.
        d->setEnabled(oneri.alinanDegistirilir);
        // Replaces the amount instead of adding to it: 50 and then 100 leaves 100. The text is
        // selected so that the next key typed overwrites it.
        connect(d, &QPushButton::clicked, this, [this, tutar] {
            m_alinan->setText(QString::number(tutar));
            m_alinan->setFocus();
            m_alinan->selectAll();
        });
        hizli->addWidget(d);
        m_hizli << d;
    }
    g->addLayout(hizli, satir++, 1);

    m_paraUstu = degerKutusu(QString(), this, 6);
    m_paraUstu->setObjectName(QStringLiteral("paraUstu"));
    ekle(QStringLiteral("Para Üstü :"), m_paraUstu);
    ekle(QStringLiteral("Kullanıcı :"), degerKutusu(oneri.kullanici, this));
    // The centre's name if there is one, otherwise its number, and nothing for number 0: a
    // nameless centre 7 shows as "7".
    ekle(QStringLiteral("Sorumluluk Merkezi :"),
         degerKutusu(!oneri.merkezAdi.isEmpty() ? oneri.merkezAdi
                     : oneri.sMerkezi    ? QString::number(oneri.sMerkezi)
                                         : QString(),
                     this));

    auto* kasaSatiri = new QHBoxLayout;
    m_kasa = new QLineEdit(oneri.kasaKodu, this);
    m_kasa->setObjectName(QStringLiteral("kasa"));
    m_kasa->setMaxLength(15);
    m_kasa->setReadOnly(oneri.kasaDegistirilemez);
    auto* kasaDugmesi = new QPushButton(QStringLiteral("..."), this);
    kasaDugmesi->setAutoDefault(false);
    kasaDugmesi->setFixedWidth(30);
    // Locked together with the box, since kasaSec() writes by setText() and would get past the
    // read-only state.
    kasaDugmesi->setEnabled(!oneri.kasaDegistirilemez);
    connect(kasaDugmesi, &QPushButton::clicked, this, [this] { kasaSec(); });
    kasaSatiri->addWidget(m_kasa, 1);
    kasaSatiri->addWidget(kasaDugmesi);
    g->addWidget(new QLabel(QStringLiteral("Ödme Kasa :"), this), satir, 0);
    g->addLayout(kasaSatiri, satir++, 1);

    m_aciklama = new QLineEdit(oneri.aciklama, this);
    m_aciklama->setObjectName(QStringLiteral("aciklama"));
    m_aciklama->setMaxLength(40);
    ekle(QStringLiteral("Tahsilat Açıklama :"), m_aciklama);
    g->setColumnStretch(1, 1);
    g->setColumnMinimumWidth(1, 380);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    m_tamamla = new QPushButton(QStringLiteral("Tamamla"), this);
    m_tamamla->setObjectName(QStringLiteral("tamamla"));
    m_vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    m_vazgec->setObjectName(QStringLiteral("vazgec"));
    for (QPushButton* d : {m_tamamla, m_vazgec}) {
        d->setMinimumSize(110, 38);
        d->setAutoDefault(false);
        dugmeler->addWidget(d);
    }
    // With auto-default off on the buttons, this one stays the default, so Enter in a text box
    // completes the payment.
    m_tamamla->setDefault(true);
    connect(m_tamamla, &QPushButton::clicked, this, [this] { tamamlaBasildi(); });
    connect(m_vazgec, &QPushButton::clicked, this, &QDialog::reject);
    kok->addLayout(dugmeler);

    paraUstunuYaz();
    m_alinan->setFocus();
    m_alinan->selectAll();
}

// m_hizli was filled in the order of hizliTutarlar(), so an amount's index there is its button's
// index here. An amount outside that list gives nullptr.
QPushButton* TF_Parakende_Satis_Odeme::hizliDugme(int tutar) const
{
    const int i = int(invoices::hizliTutarlar().indexOf(tutar));
    return i < 0 ? nullptr : m_hizli.value(i);
}

// Accepts both decimal signs by turning the comma into a point, so 12,5 is parsed as 12.5. Text
// that does not parse gives a default Decimal, which spares the callers a missing amount.
Decimal TF_Parakende_Satis_Odeme::alinanTutar() const
{
    QString t = m_alinan->text().trimmed();
    t.replace(u',', u'.');
    return Decimal::parse(t).value_or(Decimal());
}

void TF_Parakende_Satis_Odeme::paraUstunuYaz()
{
    m_paraUstu->setText(formatAmount(invoices::paraUstu(alinanTutar(), m_oneri.toplam)));
}

void TF_Parakende_Satis_Odeme::kasaSec()
{
    // Card payments go to the card boxes (type 3), cash to money boxes.
    const int tip = m_oneri.tur == invoices::OdemeTuru::Visa ? 3 : 0;
    // Closing the picker without a choice leaves the code already in the box.
    if (const auto k = Pickers::pick<CashBoxPicker>(CashBoxPicker::Args{tip, QString()}))
        m_kasa->setText(k->kasaKodu);
}

void TF_Parakende_Satis_Odeme::tamamlaBasildi()
{
    const QString engel = invoices::odemeKontrolu(alinanTutar(), m_oneri.toplam);
    if (!engel.isEmpty()) {
        uyariGoster(engel);
        m_alinan->setFocus();
        return;
    }
    // Checks the same trimmed answer the caller will get from odeme(), not the raw text of the
    // box.
    const QString kasaEngeli = invoices::kasaKontrolu(odeme());
    if (!kasaEngeli.isEmpty()) {
        uyariGoster(kasaEngeli);
        m_kasa->setFocus();
        return;
    }
    accept();
}

invoices::Odeme TF_Parakende_Satis_Odeme::odeme() const
{
    invoices::Odeme o;
    o.tur = m_oneri.tur;
    o.kasaKodu = m_kasa->text().trimmed();
    o.aciklama = m_aciklama->text().trimmed();
    o.alinan = alinanTutar();
    return o;
}

} // namespace darvo
