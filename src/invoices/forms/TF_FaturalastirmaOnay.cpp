/*
 * Asks the user to confirm or correct the header of an invoice before it is made. The constructor
 * fills the boxes from the proposal and keeps a copy of it in m_oneri. Both the button and F2 lead
 * to tamam(), which lays the edited boxes over that copy, has it checked, and stores the trimmed
 * values in m_sonuc before closing. sor() wraps this in one modal call for callers that need only
 * the answer. Until a check succeeds m_sonuc stays empty, so a cancelled dialog has no result.
 */
#include "invoices/forms/TF_FaturalastirmaOnay.h"

#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/TarihKutusu.h"
#include "ui/WidgetUserPort.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace darvo {

using invoices::FaturaOnayi;

TF_FaturalastirmaOnay::TF_FaturalastirmaOnay(const FaturaOnayi& oneri, QWidget* parent)
    : QDialog(parent), m_oneri(oneri)
{
    setWindowTitle(QStringLiteral("Faturalaştırma"));
    auto* g = new QGridLayout;
    // Boxes for display only: without focus they are left out of the Tab chain, and their text is
    // not read back, since tamam() takes these values from m_oneri.
    const auto salt = [this](const QString& metin) {
        auto* e = new QLineEdit(metin, this);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    g->addWidget(new QLabel(QStringLiteral("Cari Kod :"), this), 0, 0);
    g->addWidget(salt(oneri.cariKod), 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Cari Ad :"), this), 1, 0);
    g->addWidget(salt(oneri.cariAd), 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("İrsaliye No :"), this), 2, 0);
    g->addWidget(salt(oneri.irsaliyeNo), 2, 1, 1, 2);

    m_seri = new QLineEdit(oneri.seri, this);
    m_seri->setMaxLength(invoices::kOnaySeriUzunlugu);
    m_seri->setMaximumWidth(90);
    m_numara = new QLineEdit(oneri.numara, this);
    m_numara->setMaxLength(invoices::kOnayNumaraUzunlugu);
    // Digits only, but \d* also matches an empty text, so the validator does not stop a missing
    // number; that is left to onayDenetimi() in tamam(). The number is held as text, so leading
    // zeros as in 000123 stay in the box.
    m_numara->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_numara));
    g->addWidget(new QLabel(QStringLiteral("Fatura No :"), this), 3, 0);
    g->addWidget(m_seri, 3, 1);
    g->addWidget(m_numara, 3, 2);

    // Both dates are today unless the caller proposes others.
    m_tarih = new QDateTimeEdit(oneri.tarih.isValid() ? oneri.tarih : QDateTime::currentDateTime(), this);
    m_tarih->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    m_tarih->setCalendarPopup(true);
    g->addWidget(new QLabel(QStringLiteral("FaturaTarih :"), this), 4, 0);
    g->addWidget(m_tarih, 4, 1, 1, 2);
    m_odeme = tarihKutusu(oneri.odemeTarihi.isValid() ? oneri.odemeTarihi : QDate::currentDate(), this);
    g->addWidget(new QLabel(QStringLiteral("Ödeme Tarihi :"), this), 5, 0);
    g->addWidget(m_odeme, 5, 1, 1, 2);
    m_aciklama = new QPlainTextEdit(oneri.aciklama, this);
    m_aciklama->setTabChangesFocus(true);
    m_aciklama->setMaximumHeight(70);
    g->addWidget(new QLabel(QStringLiteral("Açıklama:"), this), 6, 0, Qt::AlignTop);
    g->addWidget(m_aciklama, 6, 1, 1, 2);

    auto* tamamDugmesi = new QPushButton(QStringLiteral("Tamam (F2)"), this);
    auto* iptal = new QPushButton(QStringLiteral("İptal "), this);
    // A QDialog gives Enter to an auto-default button. Switching that off keeps Enter free for
    // moving between the boxes.
    for (QPushButton* b : {tamamDugmesi, iptal})
        b->setAutoDefault(false);
    connect(tamamDugmesi, &QPushButton::clicked, this, [this] { runAction([this] { tamam(); }); });
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(tamamDugmesi);
    dugmeler->addWidget(iptal);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(dugmeler);

    // F2 confirms; the rest as on every form (Enter to the next box, Esc
    // cancels).
    new KeyPreview(this, [this](QKeyEvent* e) {
        // Only the bare key confirms; F2 with Shift, Ctrl or Alt goes on to applyDialogKeys().
        if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) {
            runAction([this] { tamam(); });
            return true;
        }
        return applyDialogKeys(this, e);
    });
    setTabOrder(m_seri, m_numara);
    setTabOrder(m_numara, m_tarih);
    setTabOrder(m_tarih, m_odeme);
    setTabOrder(m_odeme, m_aciklama);
    resize(440, 330);
    // A number proposed: the cursor waits on it; else on the series.
    (m_seri->text().isEmpty() || m_numara->text().isEmpty() ? (m_seri->text().isEmpty() ? m_seri : m_numara)
                                                              : m_numara)
        ->setFocus();
}

bool TF_FaturalastirmaOnay::tamam()
{
    // Starting from the proposal carries the fields the user cannot edit, such as cariKod, into
    // the result. m_oneri itself is not changed, so a new try after a refusal starts from the same
    // base.
    FaturaOnayi o = m_oneri;
    o.seri = m_seri->text();
    o.numara = m_numara->text();
    o.tarih = m_tarih->dateTime();
    o.odemeTarihi = m_odeme->date();
    o.aciklama = m_aciklama->toPlainText();
    // The check sees the text as typed; onayKirp() runs only on values that passed. FATNOSOL in
    // the answer sends the cursor to the series, and whatever else it names sends it to the
    // number.
    if (const auto hata = invoices::onayDenetimi(o)) {
        WidgetUserPort(this).warn(QStringLiteral("Uyarı"), hata->mesaj);
        (hata->alan == QLatin1String("FATNOSOL") ? m_seri : m_numara)->setFocus();
        return false;
    }
    // Set before accept(), so that a slot on accepted() or finished() already finds the values in
    // sonuc().
    m_sonuc = invoices::onayKirp(o);
    accept();
    return true;
}

std::optional<FaturaOnayi> TF_FaturalastirmaOnay::sor(const FaturaOnayi& oneri, QWidget* parent)
{
    TF_FaturalastirmaOnay d(oneri, parent);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // sonuc() refers to a member of the local dialog; returning by value copies it before the
    // dialog is destroyed.
    return d.sonuc();
}

} // namespace darvo
