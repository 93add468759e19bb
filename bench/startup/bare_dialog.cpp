// The start-up bench's other side: what a hand-written Qt Widgets program
// pays to show a login dialog of the same kind (user, password, firm, year,
// OK and Cancel) and nothing else. Links Qt Widgets alone and ends the way
// the program does under DARVO_EXIT_AT_LOGIN.

#include "app/ExitWhenShown.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    darvo::exitWhenShown("QDialog");
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Kullanıcı Girişi"));
    auto* form = new QFormLayout(&dialog);
    auto* password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    auto* firm = new QComboBox;
    firm->addItem(QStringLiteral("ORNEK.GDB"));
    auto* year = new QComboBox;
    year->addItem(QStringLiteral("2026"));
    form->addRow(QStringLiteral("Kullanıcı"), new QLineEdit);
    form->addRow(QStringLiteral("Şifre"), password);
    form->addRow(QStringLiteral("Firma"), firm);
    form->addRow(QStringLiteral("Yıl"), year);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return dialog.exec();
}
