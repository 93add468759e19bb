#pragma once
// Small pieces the account cards (cash, bank, personnel) and their movement
// pages share.

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QComboBox;
class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace darvo {

class UserPort;

// The port a card is built with until its window exists: nobody to ask yet,
// so it refuses and stays silent.
UserPort& sessizPort();

// A code box and a name box over the same accounts (code, name), each
// following the other; the first entry, `bos` ("<Hepsi>", "<Seçimsiz>"),
// stands for none. The code is each item's data.
void hesapCiftiKur(QComboBox* kod, QComboBox* ad, const QList<QPair<QString, QString>>& hesaplar,
                   const QString& bos = QStringLiteral("<Hepsi>"));

// The criteria dialogs' last row, right-aligned: "Yazdır" (the default
// button) runs `yazdir`, "İptal" rejects the dialog.
QHBoxLayout* yazdirIptalSatiri(QDialog* dialog, QPushButton*& yazdir, QPushButton*& iptal,
                               const std::function<void()>& yazdirmaIsi);

// A framed, right-aligned box for an amount.
QLabel* tutarEtiketi(QWidget* parent, int enAzGenislik = 130);

} // namespace darvo
