/*
 * Puts the window's questions through system boxes and serves as the default hooks of
 * LayoutWindowHooks: the fixed wording comes from the presenter's description and passes through
 * FromUtf8, while the write's details arrive as UTF-16 and are only copied into the box's texts.
 */
#include "win/layout_window_questions.h"

#include <string>

#include "win/file_dialog.h"
#include "win/task_box.h"
#include "win/text.h"

namespace win {

bool AskToConfirmWrite(HWND owner, std::u16string_view details) {
  return AskYesOrNo(owner,
                    {FromUtf8(presenter::kWindowTitle), FromUtf8(presenter::kConfirmQuestion), std::u16string(details),
                     FromUtf8(presenter::kConfirmYes), FromUtf8(presenter::kConfirmNo)},
                    15);
}

std::optional<std::filesystem::path> AskWithDialog(HWND owner, presenter::Question question,
                                                   const std::filesystem::path& start) {
  const presenter::QuestionDescription& asked = presenter::DescriptionOf(question);
  return AskForPath(owner, {FromUtf8(asked.title), asked.folder, asked.save, FromUtf8(asked.filter_name),
                            FromUtf8(asked.pattern), start});
}

}  // namespace win
