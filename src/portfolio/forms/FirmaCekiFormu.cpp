/*
 * Makes a firm cheque or a firm note for a payment line. The dialog keeps what is typed in its
 * controls and copies it into m_cek just before that object is used, both for the description
 * proposal and for saving, so m_cek is out of date in between. A save that yields an item stores
 * it in m_sonuc and closes the dialog, and callers read the outcome from there. firmaEvrakiOlustur
 * picks the path by args.uye: the dialog for cheques, a date prompt for notes.
 */
#include "portfolio/forms/FirmaCekiFormu.h"
#include "portfolio/forms/EvrakDialogParcalari.h"

#include "portfolio/EvrakGirisi.h"

#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/WidgetUserPort.h"
#include "accounts/AccountSlipPicks.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

TF_Cek_FirmaCeki::TF_Cek_FirmaCeki(const QSqlDatabase& db, const QString& cariKod, const QString& cariAdi,
                                   const QString& kasaKodu, QWidget* parent)
    : FirmaCekiDialogu<GirisDialogu>(db, parent), m_cek(db, cariKod, cariAdi, kasaKodu)
{
    setObjectName(QStringLiteral("F_Cek_FirmaCeki"));
    setWindowTitle(QStringLiteral("Firma Çeki"));

    auto* form = new QFormLayout;
    bankaSatirlari(form, this);
    CekNo = new QLineEdit(this);
    CekNo->setObjectName(QStringLiteral("CEKNO"));
    // The payment line names the cheque in a column of 17 characters.
    CekNo->setMaxLength(17);
    Aciklama = new QLineEdit(this);
    Aciklama->setObjectName(QStringLiteral("ACIKLAMA"));
    Aciklama->setMaxLength(40);
    KesideTarihi = new QDateEdit(QDate::currentDate(), this);
    KesideTarihi->setCalendarPopup(true);
    KesideTarihi->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    form->addRow(QStringLiteral("Çek No :"), CekNo);
    form->addRow(QStringLiteral("Açıklama  :"), Aciklama);
    form->addRow(QStringLiteral("Kaşide Tarih :"), KesideTarihi);
    m_port->setControl(QStringLiteral("CEKNO"), CekNo);

    girisDugmeleri(form, QStringLiteral("Kaydet"), QStringLiteral("İptal "));
    // Needed for eventFilter to see the FocusIn that starts the proposal.
    Aciklama->installEventFilter(this);
    BankaKodu->setFocus();
    resize(460, sizeHint().height());
}

bool TF_Cek_FirmaCeki::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Aciklama && event->type() == QEvent::FocusIn)
        runAction([this] { aciklamaOner(); });
    return QDialog::eventFilter(watched, event);
}

void TF_Cek_FirmaCeki::alanlariAktar()
{
    m_cek.bankaKodu = BankaKodu->currentData().toString();
    m_cek.cekNo = CekNo->text();
    m_cek.aciklama = Aciklama->text();
    m_cek.kesideTarihi = KesideTarihi->date();
}

// Text equal to m_sonOneri counts as untouched. If "A" was proposed and the bank is then changed,
// coming back replaces "A"; had the user made it "A x", it would stay. Clearing the box lets a
// proposal in again.
void TF_Cek_FirmaCeki::aciklamaOner()
{
    // What the user typed stays; the proposal follows the choices until then.
    if (!Aciklama->text().isEmpty() && Aciklama->text() != m_sonOneri)
        return;
    alanlariAktar();
    // Cut to the box's own limit of 40. A longer m_sonOneri would be shortened by the line edit,
    // and the next comparison would take the proposal for the user's text.
    m_sonOneri = portfolio::kes(m_cek.onerilenAciklama(), 40);
    Aciklama->setText(m_sonOneri);
}

void TF_Cek_FirmaCeki::kaydet()
{
    alanlariAktar();
    // An empty result leaves the dialog open with the entries as they are.
    m_sonuc = m_cek.kaydet(*m_port);
    if (m_sonuc)
        accept();
}

void TF_Cek_FirmaCeki::iptal()
{
    m_sonuc.reset();
    reject();
}

void bankaHesaplariniDoldur(QComboBox* combo, const QSqlDatabase& db)
{
    combo->clear();
    // The first entry carries an empty code, so alanlariAktar passes an empty bankaKodu when no
    // account is chosen.
    combo->addItem(QString(), QString());
    for (const auto& h : portfolio::bankaHesaplari(db))
        combo->addItem(QStringList{h.kod, h.banka, h.sube, h.hesapNo}.join(QStringLiteral("  ")), h.kod);
}

std::optional<SecilenEvrak> firmaEvrakiOlustur(const QSqlDatabase& db, const PortfolioItemPicker::Args& args,
                                               QWidget* parent)
{
    if (args.uye == PortfolioItemPicker::Uye::CeklerCirolama) {
        TF_Cek_FirmaCeki dialog(db, args.yeniFisKodu, args.cariAdi, args.kasaKodu, parent);
        dialog.exec();
        return dialog.sonuc();
    }
    if (args.uye != PortfolioItemPicker::Uye::SenetlerCirolama)
        return std::nullopt;
    // A cancelled prompt or an invalid date returns before firmaSenediYaz is called.
    const auto tarih = Pickers::pick<DatePrompt>({QStringLiteral("Kaşide Tarihi Giriniz"), 0, QString()});
    if (!tarih || !tarih->isValid())
        return std::nullopt;
    return portfolio::firmaSenediYaz(db, args.yeniFisKodu, args.cariAdi, args.kasaKodu, *tarih);
}

} // namespace darvo
