#include "app/hub/quit_question.h"

#include "app/app.h"
#include "app/ui/ui.h"

namespace trov {

void QuitQuestion::open(App& app) {
    confirm_.open("Leave Trovale?", "Quit", [&app] { app.request_quit(); });
}

void QuitQuestion::draw(Ui& ui) {
    ui.fill(0, 0, ui.width, ui.height, colors::kVeil);
    confirm_.draw(ui);
}

}  // namespace trov
