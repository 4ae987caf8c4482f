#pragma once
// The consent platform's form on the desktop ("CMPPrefab"): a panel on its own canvas over
// whatever the scene shows (the loading screen on a first start), saying what the game and its
// partners use data for, with a link to the privacy policy and an Accept button. It serves both
// the consent form and the privacy-options form.
//
//   EditorCMPBridge bridge({..., .form = CMPForm::Template(privacyLink)});   // made by the bridge
//
// Accept goes to the form's EditorCMPFormHandler, which tells the bridge and takes the form away.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/ui/Hyperlink.h"

namespace farmshop {

class EditorCMPFormHandler;

class CMPForm : public engine::Component {
public:
    struct Settings {
        engine::Ref<engine::Button> acceptButton;
        engine::Ref<EditorCMPFormHandler> handler;
    };

    static engine::Prefab Template(Hyperlink::Settings privacyLink);

    void Configure(Settings settings);
    const Settings& Widgets() const { return _settings; }

protected:
    void OnDestroy() override;

private:
    void OnAccept();

    Settings _settings;
};

}  // namespace farmshop
