#include "cardtool/tool/picture_command.h"

#include "cardtool/card_picture.h"
#include "cardtool/check_wording.h"
#include "cardtool/commands.h"
#include "cardtool/exit_status.h"
#include "cardtool/tool/png_writer.h"

int run_picture(const ToolRequest& request, std::ostream& err)
{
    CardSource source;
    if (!load_for_cards(source, request.file, err)) return exit_no_card;
    card_source_deal(source, request.first_seed);
    const Screen page = play_screen_picture(source.app.card);
    const std::string failure = write_png(request.picture_file, page.width, page.height, page_rgb(page));
    if (failure.empty()) return exit_done;
    err << "bingo-card: " << printable(request.picture_file) << ": cannot write the picture: " << failure << "\n";
    return exit_cannot_write;
}
