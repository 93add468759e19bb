/*
 * Lays out the account's code, name and address on a two-column grid and appends further rows
 * below them. The code is typed by the user; the name and address are display fields that goster
 * fills together from one optional account.
 */
#include "accounts/forms/CariBilgiKutusu.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace darvo {

CariBilgiKutusu::CariBilgiKutusu(const QString& kodBasligi, const QString& adBasligi, QWidget* parent)
    : QGroupBox(QStringLiteral("Cari Bilgileri"), parent), m_izgara(new QGridLayout(this))
{
    m_kod = new QLineEdit(this);
    m_kod->setObjectName(QStringLiteral("cariKodu"));
    m_kod->setMaxLength(17);
    m_ad = new QLineEdit(this);
    m_ad->setObjectName(QStringLiteral("cariAdi"));
    m_ad->setReadOnly(true);
    m_ad->setFocusPolicy(Qt::NoFocus);
    m_adres = new QLabel(this);
    m_adres->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_adres->setWordWrap(true);
    m_izgara->addWidget(new QLabel(kodBasligi, this), 0, 0);
    m_izgara->addWidget(m_kod, 0, 1);
    m_izgara->addWidget(new QLabel(adBasligi, this), 1, 0);
    m_izgara->addWidget(m_ad, 1, 1);
    m_izgara->addWidget(m_adres, 2, 0, 1, 2);
    m_izgara->setColumnStretch(1, 1);
    // The address row takes the spare height, so the rows around it keep their own size when the
    // box grows.
    m_izgara->setRowStretch(2, 1);
}

void CariBilgiKutusu::satirEkle(const QString& baslik, QWidget* kontrol)
{
    // Read once for both cells, because adding the caption already raises rowCount(). The
    // constructor fills rows 0 to 2, so the first row added here is 3.
    const int satir = m_izgara->rowCount();
    m_izgara->addWidget(new QLabel(baslik, this), satir, 0);
    m_izgara->addWidget(kontrol, satir, 1);
}

void CariBilgiKutusu::satirEkle(QWidget* kontrol)
{
    m_izgara->addWidget(kontrol, m_izgara->rowCount(), 0, 1, 2);
}

void CariBilgiKutusu::goster(const std::optional<AccountSummary>& cari)
{
    m_ad->setText(cari ? cari->name : QString());
    m_adres->setText(cari ? cari->addressLines.join(QLatin1Char('\n')) : QString());
}

} // namespace darvo
