/*
 * Runs a pocket calculator as a small state machine and puts a modal dialog around it. Buttons and
 * keys both end in the same arithmetic object, and the display text is read back from it after a
 * change. The state is a running value, one pending operator, the text being typed and the value
 * shown when nothing is being typed. An operator or "=" first applies the pending operator to the
 * current value, then clears the typed text, so chains run strictly left to right. An error flag
 * blocks further arithmetic until the state is reset.
 */
#include "ui/HesapMakinesi.h"

#include "db/Formats.h"
#include "ui/PresenterSlot.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace darvo {

// ---------------------------------------------------------------- arithmetic

QString HesapMakinesiHesap::metin(const Decimal& d)
{
    return plainNumber(d);
}

// The preset goes into the shown value and not into the entry, so the first digit replaces it
// while an operator takes it as the left operand. With 150 preset, 7 shows 7, but + 7 = gives 157.
void HesapMakinesiHesap::baslat(const Decimal& deger)
{
    m_birikim = Decimal(0);
    m_bekleyen = Islem::Yok;
    m_giris.clear();
    m_gosterilen = deger;
    m_hata = false;
}

void HesapMakinesiHesap::temizle() { baslat(Decimal(0)); }

void HesapMakinesiHesap::girisiTemizle()
{
    if (m_hata)
        return temizle();
    // A typed zero, not an empty entry: after 12 + the next "=" then adds 0 and gives 12, where an
    // empty entry would stand for the shown 12 and give 24.
    m_giris = QStringLiteral("0");
}

void HesapMakinesiHesap::rakam(int d)
{
    if (m_hata || d < 0 || d > 9)
        return;
    // Only digits count towards the limit; the sign and the point are free.
    int rakamlar = 0;
    for (QChar c : m_giris)
        rakamlar += c.isDigit() ? 1 : 0;
    if (rakamlar >= kEnCokRakam)
        return;
    // A lone zero is replaced by the next digit, so 0 then 5 reads 5 and not 05; a minus already
    // set is kept.
    if (m_giris == QLatin1String("0"))
        m_giris.clear();
    else if (m_giris == QLatin1String("-0"))
        m_giris = QStringLiteral("-");
    m_giris.append(QChar(u'0' + d));
}

void HesapMakinesiHesap::nokta()
{
    if (m_hata || m_giris.contains(u'.'))
        return;
    if (m_giris.isEmpty() || m_giris == QLatin1String("-"))
        m_giris.append(u'0');
    m_giris.append(u'.');
}

Decimal HesapMakinesiHesap::deger() const
{
    if (m_hata)
        return Decimal(0);
    if (m_giris.isEmpty())
        return m_gosterilen;
    // An entry may stop at its point: "12." is read as 12.
    QString s = m_giris;
    if (s.endsWith(u'.'))
        s.chop(1);
    if (s.isEmpty() || s == QLatin1String("-"))
        return Decimal(0);
    return Decimal::parse(s).value_or(Decimal(0));
}

QString HesapMakinesiHesap::ekran() const
{
    if (m_hata)
        return QStringLiteral("Hata");
    if (!m_giris.isEmpty())
        return m_giris;
    return metin(m_gosterilen);
}

void HesapMakinesiHesap::uygula()
{
    // With no entry typed this is the value shown, so callers must clear the entry only after this
    // has run.
    const Decimal sag = deger();
    switch (m_bekleyen) {
    case Islem::Yok:
        m_birikim = sag;
        break;
    case Islem::Topla:
        m_birikim += sag;
        break;
    case Islem::Cikar:
        m_birikim -= sag;
        break;
    case Islem::Carp:
        m_birikim *= sag;
        // Multiplying adds up the decimals of both factors; rounding here keeps a long chain from
        // growing its scale without end.
        if (m_birikim.scale() > kBolmeOndaligi)
            m_birikim = m_birikim.round(kBolmeOndaligi);
        break;
    case Islem::Bol:
        if (sag.isZero()) {
            m_hata = true;
            return;
        }
        m_birikim = m_birikim.divide(sag, kBolmeOndaligi);
        break;
    }
}

void HesapMakinesiHesap::islem(Islem i)
{
    if (m_hata)
        return;
    try {
        // A second operator in a row only changes the pending one.
        if (!m_giris.isEmpty() || m_bekleyen == Islem::Yok)
            uygula();
    } catch (const std::exception&) {
        m_hata = true; // a result past 38 digits
    }
    // The old operator has been applied by now, so the new one can take its place: in 2 + 3 * 4 =
    // the "*" shows 5 and the result is 20, with no precedence.
    m_giris.clear();
    m_gosterilen = m_birikim;
    m_bekleyen = i;
}

void HesapMakinesiHesap::esittir()
{
    if (m_hata)
        return;
    if (m_bekleyen == Islem::Yok) {
        m_gosterilen = deger();
        m_giris.clear();
        return;
    }
    // Unlike an operator key, "=" applies the pending operator even without an entry, using the
    // shown value: 5 + = gives 10.
    try {
        uygula();
    } catch (const std::exception&) {
        m_hata = true;
    }
    m_giris.clear();
    m_gosterilen = m_birikim;
    m_bekleyen = Islem::Yok;
}

void HesapMakinesiHesap::yuzde()
{
    if (m_hata)
        return;
    // The entry as that share of the running value (of 1 with nothing pending).
    const Decimal oran = deger();
    const Decimal taban = m_bekleyen == Islem::Yok ? Decimal(1) : m_birikim;
    Decimal sonuc = (taban * oran).divide(Decimal(100), kBolmeOndaligi);
    // The result becomes the entry and the pending operator stays: 200 + 10 % puts 20 in the
    // entry, and "=" then gives 220. With nothing pending, 10 % gives 0.1.
    m_giris = metin(sonuc);
}

void HesapMakinesiHesap::isaret()
{
    if (m_hata)
        return;
    if (m_giris.isEmpty()) {
        // The value shown becomes the entry, negated.
        m_giris = metin(-m_gosterilen);
        return;
    }
    // The sign is switched in the text, so what was typed stays as it is: "1.50" becomes "-1.50".
    if (m_giris.startsWith(u'-'))
        m_giris.remove(0, 1);
    else
        m_giris.prepend(u'-');
}

void HesapMakinesiHesap::geriSil()
{
    if (m_hata)
        return temizle();
    if (!m_giris.isEmpty())
        m_giris.chop(1);
    // A minus without digits is no entry; deleting the 5 of "-5" brings the shown value back.
    if (m_giris == QLatin1String("-"))
        m_giris.clear();
}

bool HesapMakinesiHesap::tus(QChar c)
{
    if (c >= u'0' && c <= u'9')
        rakam(c.unicode() - u'0');
    else if (c == u'.' || c == u',')
        nokta();
    else if (c == u'+')
        islem(Islem::Topla);
    else if (c == u'-')
        islem(Islem::Cikar);
    else if (c == u'*' || c == u'x' || c == u'X')
        islem(Islem::Carp);
    else if (c == u'/')
        islem(Islem::Bol);
    else if (c == u'=')
        esittir();
    else if (c == u'%')
        yuzde();
    else
        return false;
    return true;
}

// ---------------------------------------------------------------- the dialog

HesapMakinesi::HesapMakinesi(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HesapMakinesi"));
    setWindowTitle(QStringLiteral("Hesap Makinasi"));
    auto* v = new QVBoxLayout(this);
    m_ekran = new QLineEdit(this);
    m_ekran->setReadOnly(true);
    m_ekran->setAlignment(Qt::AlignRight);
    // Neither the display nor the buttons take the focus, so typed keys arrive at the dialog's
    // keyPressEvent.
    m_ekran->setFocusPolicy(Qt::NoFocus);
    QFont f = m_ekran->font();
    f.setPointSize(f.pointSize() + 6);
    m_ekran->setFont(f);
    v->addWidget(m_ekran);

    auto* g = new QGridLayout;
    const char* tuslar[5][4] = {{"C", "CE", "←", "/"},
                                {"7", "8", "9", "*"},
                                {"4", "5", "6", "-"},
                                {"1", "2", "3", "+"},
                                {"±", "0", ".", "%"}};
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 4; ++c) {
            const QString t = QString::fromUtf8(tuslar[r][c]);
            auto* b = new QPushButton(t, this);
            b->setFocusPolicy(Qt::NoFocus);
            b->setMinimumSize(48, 36);
            connect(b, &QPushButton::clicked, this, [this, t] { tikla(t); });
            g->addWidget(b, r, c);
        }
    }
    auto* esit = new QPushButton(QStringLiteral("="), this);
    esit->setFocusPolicy(Qt::NoFocus);
    esit->setMinimumHeight(36);
    connect(esit, &QPushButton::clicked, this, [this] { tikla(QStringLiteral("=")); });
    g->addWidget(esit, 5, 0, 1, 4);
    v->addLayout(g);

    auto* alt = new QHBoxLayout;
    auto* tamam = new QPushButton(QStringLiteral("&Tamam"), this);
    auto* iptal = new QPushButton(QStringLiteral("İ&ptal"), this);
    tamam->setFocusPolicy(Qt::NoFocus);
    iptal->setFocusPolicy(Qt::NoFocus);
    connect(tamam, &QPushButton::clicked, this, [this] {
        // Completes a pending sum first, so that 12 + 5 confirmed without "=" returns 17.
        m_hesap.esittir();
        accept();
    });
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    alt->addStretch(1);
    alt->addWidget(tamam);
    alt->addWidget(iptal);
    v->addLayout(alt);
    goster();
}

void HesapMakinesi::setDeger(const Decimal& deger)
{
    m_hesap.baslat(deger);
    goster();
}

void HesapMakinesi::goster() { m_ekran->setText(m_hesap.ekran()); }

// The captions that are not calculator keys are matched first; the rest pass their first character
// to tus(). "±" changes the sign, while "-" subtracts.
void HesapMakinesi::tikla(const QString& t)
{
    if (t == QLatin1String("C"))
        m_hesap.temizle();
    else if (t == QLatin1String("CE"))
        m_hesap.girisiTemizle();
    else if (t == QStringLiteral("←"))
        m_hesap.geriSil();
    else if (t == QStringLiteral("±"))
        m_hesap.isaret();
    else if (!t.isEmpty())
        m_hesap.tus(t.at(0));
    goster();
}

void HesapMakinesi::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter completes the sum and confirms it.
        m_hesap.esittir();
        accept();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_Backspace:
        m_hesap.geriSil();
        goster();
        return;
    case Qt::Key_Delete:
        m_hesap.temizle();
        goster();
        return;
    default:
        break;
    }
    const QString t = event->text();
    // A key tus() knows is used up even when the error state ignores it; others go on to QDialog.
    if (t.size() == 1 && m_hesap.tus(t.at(0))) {
        goster();
        return;
    }
    QDialog::keyPressEvent(event);
}

Decimal hesapMakinesi(const QString& baslik, const Decimal& deger, QWidget* parent)
{
    // A presenter that is set answers in place of the dialog, which is then never created.
    if (presenterSlot<HesapMakinesiPresenter>())
        return presenterSlot<HesapMakinesiPresenter>()(baslik, deger);
    HesapMakinesi d(parent);
    d.setWindowTitle(baslik);
    d.setDeger(deger);
    if (d.exec() != QDialog::Accepted)
        return deger;
    return d.deger();
}

void setHesapMakinesiPresenter(HesapMakinesiPresenter p) { presenterSlot<HesapMakinesiPresenter>() = std::move(p); }

} // namespace darvo
