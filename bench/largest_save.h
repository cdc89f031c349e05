// SPDX-License-Identifier: GPL-3.0-or-later
// One save of the largest story through the program's save_story, onto the
// computer's files: the story folder's temporary file, its writes, the syncs
// and the rename that puts it in place.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "host/posix/posix_files.h"
#include "largest_print.h"
#include "library/story_files.h"
#include "pc/machine.h"
#include "state/data_area.h"

namespace kibo::bench {

class SaveBench {
public:
    SaveBench(const std::string& folder, Story story) {
        pc::MachineConfig config;
        config.files = &host::posix::posix_files();
        config.directory = folder;
        machine_ = std::make_unique<pc::Machine>(nullptr, config);
        area_ = std::make_unique<DataArea>(*machine_);
        DataArea& d = *area_;
        d.story.metrics = story == Story::LARGEST_BIG ? BIG_METRICS : LITTLE_METRICS;
        put_largest_story(d, story);
        static const std::string TITLE = "LARGEST";
        std::copy(TITLE.begin(), TITLE.end(), d.library.current_title.title_chars.begin());
        d.library.current_title.title_length = uint16_t(TITLE.size());
    }
    // True when the story was saved.
    bool save() { return save_story(*area_) == SaveResult::OK; }

private:
    std::unique_ptr<pc::Machine> machine_;
    std::unique_ptr<DataArea> area_;
};

}  // namespace kibo::bench
