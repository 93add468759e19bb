#pragma once
// What a dialog hands back once it closed: a value read from its controls
// when the user accepted it, none otherwise.

#include <QDialog>

#include <optional>

namespace darvo {

// `read()` when `dialog` was accepted; none after "İptal", Esc or closing.
template <class Read>
auto acceptedValue(const QDialog* dialog, Read read) -> std::optional<decltype(read())>
{
    if (dialog->result() != QDialog::Accepted)
        return std::nullopt;
    return read();
}

} // namespace darvo
