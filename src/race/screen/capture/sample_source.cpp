/*
 * Translates a sample request into the view's accumulation: samples are added, a finished picture
 * is shown, and any other kind turns accumulation off.
 */
#include "race/screen/capture/sample_source.h"

#include "render/draw/draw_options.h"

namespace trov::race_screen {

render::Accumulate accumulate_of(SampleRequest::Kind kind) {
    switch (kind) {
    case SampleRequest::Kind::draw_sample:
        return render::Accumulate::add;
    case SampleRequest::Kind::done:
        return render::Accumulate::show;
    default:
        return render::Accumulate::off;
    }
}

}  // namespace trov::race_screen
