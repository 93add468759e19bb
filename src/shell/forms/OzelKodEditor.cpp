/*
 * Builds a list window around one family's codes: the list is opened first, then handed to the
 * base form with its title, buttons and new-code prompt.
 */
#include "shell/forms/OzelKodEditor.h"

#include "core/Rights.h"

#include <QTableView>

namespace darvo {

OzelKodEditor::OzelKodEditor(OzelKodTuru tur, int listeNo, const QSqlDatabase& db, QWidget* parent)
    : ListEditorForm(parent), m_liste(db, tur)
{
    const OzelKodAilesi& aile = m_liste.aile();
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setWindowTitle(aile.baslik);
    requireRightsOn(m_liste.codes(), QString::fromLatin1(RightsCode));
    m_liste.open(listeNo);
    setUpList(m_liste.codes(), {{aile.kolon, m_liste.gridTitle()}},
              {Button::Yeni, Button::Sil, Button::Kaydet, Button::Iptal, Button::Kapat});
    setNewRowPrompt({aile.girisBasligi, aile.girisSorusu, aile.uzunluk, 0},
                    [this](const QString& kod) { return m_liste.addNew(kod); });
    resize(430, 380);
}

OzelKodEditor::~OzelKodEditor()
{
    // m_liste is destroyed before the base form, so the grid showing its codes has to go first.
    deleteGrid();
}

} // namespace darvo
