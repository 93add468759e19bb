#include "personnel/forms/TF_Personel_Hareket_Tipleri.h"

#include "core/Rights.h"

#include <QTableView>

namespace darvo {

TF_Personel_Hareket_Tipleri::TF_Personel_Hareket_Tipleri(const QSqlDatabase& db, QWidget* parent)
    : ListEditorForm(parent), m_port(this), m_tipler(db, m_port)
{
    using personnel::PersonelHareketTipleri;
    setObjectName(QStringLiteral("F_Personel_Hareket_Tipleri"));
    setWindowTitle(QStringLiteral("Personel Hareket Tipleri"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    requireRightsOn(m_tipler.satirlar(), QLatin1String(PersonelHareketTipleri::HakKodu));
    m_tipler.open();
    setUpList(m_tipler.satirlar(),
              {{QStringLiteral("ADI"), QStringLiteral("Personel Hareket Tipleri")},
               {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
               {QStringLiteral("BIRIM_UCRET"), QStringLiteral("Birim Ücret"), 2}},
              {Button::Yeni, Button::Kaydet, Button::Iptal, Button::Sil, Button::Kapat});
    setCaption(Button::Yeni, QStringLiteral("Yeni Kayıt"));
    setCaption(Button::Kaydet, QStringLiteral("Kaydet"));
    setCaption(Button::Iptal, QStringLiteral("İptal"));
    setCaption(Button::Sil, QStringLiteral("Kayıt Sil"));
    setCaption(Button::Kapat, QStringLiteral("Kapat"));
    // The unit is typed next, in the new row.
    setNewRowPrompt({PersonelHareketTipleri::girisBasligi(), PersonelHareketTipleri::girisSorusu(), 15, 1},
                    [this](const QString& ad) { return m_tipler.ekle(ad); });
    setDeleteAction([this] { m_tipler.sil(); });
    Grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    resize(480, 360);
}

TF_Personel_Hareket_Tipleri::~TF_Personel_Hareket_Tipleri()
{
    delete Grid;
    Grid = nullptr;
}

} // namespace darvo
