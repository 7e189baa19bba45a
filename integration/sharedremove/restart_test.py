"""A component's file that is in use goes at the next start."""


def main(prefix):
    file = prefix.path(r"C:\Shared\Revoco\A long name.dll")
    prefix.run(r"C:\Tests\sharedremove_test.exe", "--no-skip", "--test-case=*in use")
    assert file.exists(), "the file was not in use"
    prefix.restart()
    prefix.run("cmd", "/c", "exit")
    assert not file.exists(), "the file has outlived the restart"
