#pragma once
// On the desktop bridge's form: tells the bridge how the form closed and takes the form away.
// The form's button calls Close; Dismiss closes it unanswered, as a failed form.
//
//   form.GetComponent<EditorCMPFormHandler>()->OnClosed([](bool completed) { ... });
//
// Only the first of Close and Dismiss counts.
#include <functional>
#include <utility>

#include "engine/core/Component.h"

namespace farmshop {

class EditorCMPFormHandler : public engine::Component {
public:
    using Closed = std::function<void(bool completed)>;

    void OnClosed(Closed closed) { _closed = std::move(closed); }
    void Close() { Finish(true); }
    void Dismiss() { Finish(false); }

private:
    void Finish(bool completed);

    Closed _closed;
};

}  // namespace farmshop
