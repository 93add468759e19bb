#pragma once
// Where forms ask whether the logged-in user may do a thing.
//
// A rights code is the four-character name of a main-menu item ("a011"); the
// letters are 'E' add, 'D' change, 'S' delete and 'G' see. Until the rights
// check of the data module is installed every question is answered yes, so
// forms can be written and tested before users and rights exist.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace darvo {

class Dataset;

// Answers and, when it refuses, tells the user why.
using RightsCheck = std::function<bool(const QString& code, QChar letter)>;

// Installs the check every form uses; an empty function allows everything.
void setRightsCheck(RightsCheck check);
// The installed check, or one that allows everything.
bool checkRight(const QString& code, QChar letter);

// Whether the user may reach a thing the main menu reaches by `ways`: each
// way is the codes the menu asks the see right 'G' of on its way to the
// thing (core/MenuTable.h), and one way whose every code the user sees is
// enough. No way asks nothing. A refusal is told once, as checkRight tells
// it.
bool checkSeeRights(const QList<QStringList>& ways);

// Makes adding, changing and deleting rows of `ds` ask for the rights 'E',
// 'D' and 'S' of `code` through checkRight. A refusal ends the action with a
// silent abort: the check has told the user, and the dataset stays as it was.
void requireRightsOn(Dataset& ds, const QString& code);

// The same question asked silently (TF_Data.HakMesajYok): for decisions that
// are not refusals of their own, such as who is exempt from the back-date
// lock. Installed beside the check above; without one everything is allowed.
void setSilentRightsCheck(RightsCheck check);
bool hasRight(const QString& code, QChar letter);

namespace hak {
constexpr QChar Ekle{u'E'};
constexpr QChar Degistir{u'D'};
constexpr QChar Sil{u'S'};
constexpr QChar Gor{u'G'};
} // namespace hak

} // namespace darvo
