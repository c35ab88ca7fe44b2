#pragma once
// A model printer fed with requests directly, without a line between.
#include <cstdint>
#include <string>
#include <string_view>

#include "testing/model_printer.h"

namespace korvel::testing {

class PlayedModel {
public:
    explicit PlayedModel(std::string_view name) : printer_(model_record(name)) {}

    Reply send(uint8_t cmd, std::string data = "") {
        Request request;
        request.cmd = cmd;
        request.seq = 0x20;
        request.data = std::move(data);
        request.valid = true;
        return printer_.reply(request);
    }
    void set_status(const Status& status) { printer_.set_status(status); }

private:
    ModelPrinter printer_;
};

}  // namespace korvel::testing
