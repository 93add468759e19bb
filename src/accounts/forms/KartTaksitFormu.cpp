/*
 * Turns a total, an instalment count and a start date into a plan shown in a grid, and writes it
 * as card lines of the slip. The plan lives in m_kurallar; the grid shows it and hands its edits
 * back. olustur() builds the plan, aktar() transfers it, and yazilan() stays 0 until a transfer
 * has written something.
 */
#include "accounts/forms/KartTaksitFormu.h"

#include "ui/ErrorReporting.h"
#include "ui/WidgetUserPort.h"
#include "accounts/AccountSlipPicks.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace darvo {

KartTaksitFormu::KartTaksitFormu(const QSqlDatabase& db, const CardInstalments::Args& args, QWidget* parent)
    : TaksitPenceresi(args.firma ? QStringLiteral("Çoklu Firma Visa Oluştur ") : QStringLiteral("Çoklu Visa Oluştur "),
                      QStringLiteral("Taksit Sayısı :"), args.cariKod, args.cariAdi, parent),
      m_args(args),
      m_kurallar(db, port())
{
    // The second name points at the base window's own count box; no new widget is made.
    TaksitSayisi = Sayi;
    BaslangicTarihi->setDate(accounts::KartTaksitleri::onerilenBaslangic(QDate::currentDate()));
    Aktar = new QPushButton(args.firma ? QStringLiteral("Visa Ödemleri  Aktar (F2)") : QStringLiteral("Visaları Aktar (F2)"),
                            this);
    aktarmaDugmesi(Aktar, Qt::Key_F2);
    connect(Aktar, &QPushButton::clicked, this, [this] { runAction([this] { aktar(); }); });
    olusturmaAlani(BaslangicTarihi);
    resize(500, 540);
}

void KartTaksitFormu::olustur()
{
    if (!m_kurallar.olustur(TaksitSayisi->text(), ToplamTutar->text(), BaslangicTarihi->date()))
        return;
    gridiDoldur(m_kurallar.plan());
    Grid->setFocus();
}

void KartTaksitFormu::aktar()
{
    const bool firma = m_args.firma;
    // The rules get the target accounts through this function; leaving either picker empty yields
    // no target.
    const int n = m_kurallar.aktar(TaksitSayisi->text(), m_args.hedefBordroIndexNo,
                                   [firma]() -> std::optional<accounts::KartTaksitHedefi> {
                                       const auto kasa = Pickers::pick<CashBoxPicker>({firma ? 5 : 3, QString()});
                                       if (!kasa || kasa->kasaKodu.isEmpty())
                                           return std::nullopt;
                                       const auto kart = Pickers::pick<CardAccountPicker>({firma});
                                       if (!kart || kart->bankaKodu.isEmpty())
                                           return std::nullopt;
                                       return accounts::KartTaksitHedefi{kasa->kasaKodu, kart->bankaKodu, kart->aciklama};
                                   });
    // With nothing written the window stays open with its plan.
    if (n > 0) {
        m_yazilan = n;
        accept();
    }
}

} // namespace darvo
