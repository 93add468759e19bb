#pragma once
// The automatic e-invoice sending: one pass of the main window's timer
// sends every queued invoice that is due through the approve-and-send flow
// (edocs/EFaturaGonderimi.h) and writes what it did into a log.
//
// An invoice is due when it is electronic (E_FATURA 1), has a number, waits
// in the queue (GONDERIM_BEKLIYOR) and its date and time (TARIH with SAAT,
// one moment) lie at least ten minutes back. Each invoice is claimed by the
// flow before it is built, so a pass that meets an invoice another pass or
// workstation is sending leaves it, and an invoice is sent once. Without an
// internet connection a pass only logs so and changes nothing.

#include "core/UserPort.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace darvo::edocs {

// Status panel 6's text.
QString bekleyenKayitMetni(int sayi);

struct BekleyenFatura {
    qint64 indexNo = 0;
    QString fatNo;
};

// The due invoices at `simdi`, in key order.
QList<BekleyenFatura> vadesiGelenFaturalar(const QSqlDatabase& db, const QDateTime& simdi);

class OtomatikGonderim {
public:
    OtomatikGonderim(QSqlDatabase db, QString kokKlasor, QString kullanici = {}, QString istasyon = {});

    // Where the pass writes: a log line, the count of waiting invoices, and
    // a moment for the window's waiting events.
    std::function<void(const QString& satir)> gunluk;
    std::function<void(const QString& metin)> panel;
    std::function<void()> olaylariIsle;

    // One pass at `simdi`; the number of invoices sent.
    int gecis(const QDateTime& simdi = QDateTime::currentDateTime());

private:
    void yaz(const QString& satir);

    // The session's messages of a pass go into the log, not into message boxes.
    class GunlukPort : public UserPort {
    public:
        explicit GunlukPort(OtomatikGonderim& g) : m_g(g) {}
        bool allowed(const QString&, QChar) override { return true; }
        void warn(const QString& title, const QString& text) override { m_g.yaz(title + QStringLiteral(": ") + text); }
        bool ask(const QString&) override { return false; }
        std::optional<QString> prompt(const QString&, const QString&, const QString&, int) override { return {}; }
        void focus(const QString&) override {}

    private:
        OtomatikGonderim& m_g;
    };

    QSqlDatabase m_db;
    QString m_kok, m_kullanici, m_istasyon;
    GunlukPort m_port{*this};
};

} // namespace darvo::edocs
