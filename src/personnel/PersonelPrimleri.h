#pragma once
// The premium rates of an employee per stock group (PERSONEL_STOK_GRUP_PIRIM),
// a detail of the personnel card by PERSONELKODU: "Stok Gruba Göre Prim
// Listsi". The sales analysis reads them through its view; nothing here
// computes a premium.
//
// A row without a stock group is dropped quietly; a rate outside 0..100 is
// refused ("Prim Oranı 0 ile 100 Arasında Olmalı"). The database keeps one
// rate per employee and group and gives the key.

#include "db/Dataset.h"

#include <QList>
#include <QPair>
#include <QVariant>

namespace darvo {
class UserPort;
}

namespace darvo::personnel {

class PersonelPrimleri {
public:
    PersonelPrimleri(Dataset& kart, const QSqlDatabase& db, UserPort& port);
    PersonelPrimleri(const PersonelPrimleri&) = delete;
    PersonelPrimleri& operator=(const PersonelPrimleri&) = delete;
    void setPort(UserPort& port) { m_port = &port; }

    Dataset& oranlar() { return m_oranlar; }
    void ac() { m_oranlar.open(); }

    static QString oranHataliMetni() { return QStringLiteral("Prim Oranı 0 ile 100 Arasında Olmalı"); }

private:
    void kontrol(Dataset& d);

    Dataset m_oranlar;
    UserPort* m_port;
};

} // namespace darvo::personnel
