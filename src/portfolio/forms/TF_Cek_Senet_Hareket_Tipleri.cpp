#include "portfolio/forms/TF_Cek_Senet_Hareket_Tipleri.h"

#include "portfolio/Durumlar.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "portfolio/PortfolioPicks.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace darvo {

TF_Cek_Senet_Hareket_Tipleri::TF_Cek_Senet_Hareket_Tipleri(const QSqlDatabase& db,
                                                           const ChequeNoteOperationType::Args& args, QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Cek_Senet_Hareket_Tipleri"));
    Liste = new QListWidget(this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(Liste);
    runAction([&] {
        for (const auto& [tip, adi] : portfolio::hareketTipleri(db, args.tipSiniri)) {
            auto* item = new QListWidgetItem(adi, Liste);
            item->setData(Qt::UserRole, tip);
        }
    });
    if (Liste->count() > 0)
        Liste->setCurrentRow(0);
    setFixedWidth(qMax(86, Liste->sizeHintForColumn(0) + 24));
    resize(width(), 16 + Liste->sizeHintForRow(0) * qMin(12, qMax(1, Liste->count())));
    move(args.x, args.y);
    auto al = [this] {
        if (QListWidgetItem* item = Liste->currentItem()) {
            m_secim = ChequeNoteOperationType::Result{false, item->data(Qt::UserRole).toInt()};
            accept();
        }
    };
    connect(Liste, &QListWidget::itemDoubleClicked, this, al);
    new KeyPreview(this, [this, al](QKeyEvent* e) {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            al();
            return true;
        case Qt::Key_Escape:
            m_secim.reset();
            reject();
            return true;
        case Qt::Key_F2:
            m_secim = ChequeNoteOperationType::Result{true, 0};
            accept();
            return true;
        default:
            return false;
        }
    });
}

} // namespace darvo
