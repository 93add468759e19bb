#pragma once
// The stand-in a test installs to answer a modal window without showing it:
// one slot for each kind of window, told apart by its presenter's function
// type (InputPresenter, MessagePresenter, ...). While the slot is empty the
// window shows.

namespace darvo {

template <class Presenter>
Presenter& presenterSlot()
{
    static Presenter presenter;
    return presenter;
}

} // namespace darvo
