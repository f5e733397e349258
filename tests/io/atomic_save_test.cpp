// Saves cut short at any moment: a child process saves in a loop and is killed at random
// times; the file is always one whole content, and at most one temporary is ever left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/io/secret_file.h"
#include "platform/io/user_data.h"

namespace {

namespace fs = std::filesystem;

// Files in the folder whose names begin with the file's name: the file and its temporaries.
int files_named_like(const std::string& path) {
  std::string name = fs::path(path).filename().string();
  int n = 0;
  for (const auto& e : fs::directory_iterator(fs::path(path).parent_path()))
    if (e.path().filename().string().rfind(name, 0) == 0) ++n;
  return n;
}

TEST(AtomicSave, AKilledSaveLeavesTheOldOrTheNewFileAndAtMostOneTemporary) {
  std::string path = bx::user_data_path("killed.cfg");
  fs::remove(path);
  fs::remove(bx::atomic_temp_path(path));
  // Big enough that a kill often lands in the middle of writing or syncing.
  const std::string a = std::string(300000, 'a') + "\nEND A\n";
  const std::string b = std::string(500000, 'b') + "\nEND B\n";
  ASSERT_TRUE(bx::write_file_atomic(path, a));

  std::mt19937 rng(20261231);
  std::uniform_int_distribution<int> after_us(0, 6000);
  int rounds = 250, cut_mid_save = 0;
  for (int round = 0; round < rounds; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (unsigned i = 0;; ++i) bx::write_file_atomic(path, i % 2 ? a : b);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(after_us(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    std::string now;
    ASSERT_TRUE(bx::read_file(path, &now)) << "round " << round;
    ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    int present = files_named_like(path);
    ASSERT_LE(present, 2) << "round " << round;
    if (present == 2) ++cut_mid_save;
  }
  // The next save takes the temporary over and leaves nothing behind.
  ASSERT_TRUE(bx::write_file_atomic(path, a));
  EXPECT_EQ(files_named_like(path), 1);
  RecordProperty("rounds_cut_mid_save", cut_mid_save);
  std::printf("%d of %d kills landed in the middle of a save\n", cut_mid_save, rounds);
}

TEST(AtomicSave, ASecretFileAndItsFolderAreOwnerOnlyWhateverWasThereBefore) {
  std::string dir = bx::user_data_dir();
  ASSERT_FALSE(dir.empty());
  std::string path = dir + "/owner.dat";
  // A loose folder, and a loose temporary left behind by an earlier save.
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  {
    std::ofstream stale(bx::atomic_temp_path(path));
    stale << "stale";
  }
  ::chmod(bx::atomic_temp_path(path).c_str(), 0666);
  ASSERT_TRUE(bx::write_secret_file(bx::user_data_path("owner.dat"), "pass", "{}"));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_FALSE(fs::exists(bx::atomic_temp_path(path)));
  EXPECT_EQ(bx::read_secret_file(path, "pass"), "{}");
}

}  // namespace
