/*
 * Opens the caller's question; its callback holds `app` by reference, so `app` must outlive it.
 */
#include "app/hub/quit_question.h"

#include "app/app.h"
#include "app/ui/question.h"

namespace trov {

void ask_to_quit(Question& question, App& app) {
    question.confirm("Leave Trovale?", "Quit", [&app] { app.request_quit(); });
}

}  // namespace trov
