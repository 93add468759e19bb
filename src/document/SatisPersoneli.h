#pragma once
// Ctrl+F7 of the documents that record who made the sale (the stock exit
// slip, the sales invoice): the personnel picker ("Personel Seçim"). A
// chosen employee's code goes into the header's PERSONEL; no choice asks
// "Personel Seçimini Boşaltmak İstermisiniz?" and empties it on Yes.
//
// The line being entered is finished first (`satiriBitir`: kept or dropped
// by the document's own rule). A saved header keeps the choice at once; a
// new one with its own save unless `yeniyiDeKaydet`.

#include <QString>

#include <functional>

namespace darvo {

class Document;
class UserPort;

// True when PERSONEL changed.
bool satisPersoneliSec(Document& belge, UserPort& port, const std::function<void()>& satiriBitir,
                       bool yeniyiDeKaydet);

QString personelBosaltSorusu(); // "Personel Seçimini Boşaltmak İstermisiniz?"

} // namespace darvo
