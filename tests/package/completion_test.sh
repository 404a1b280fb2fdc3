#!/usr/bin/env bash
# Sources the bash completion of zelmar-cli and asks it for the completions
# of a few command lines, as bash would on Tab: the command, the options
# (those of the command, each once, one password source, --keep-on-failure
# after --verify), the methods with and without "=" as a word break, files
# after --password-file, files and folders as paths (only .zlm files when
# decoding) and after "--".
# Usage: bash completion_test.sh COMPLETION_FILE
set -uo pipefail
# shellcheck source=/dev/null
source "$1"

complete -p zelmar-cli | grep -q -- '-F _zelmar_cli' || { echo "not registered"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir out
touch report.doc photo.zlm OLD.ZLM -- -dash.zlm

failures=0
# expect "WORD WORD ..." EXPECTED...: the words of the line up to the cursor,
# the last one the word under completion; the completions sorted.
expect() {
  local -a words
  read -r -a words <<< "$1"
  [[ $1 == *" " ]] && words+=("")
  shift
  COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#words[@]} - 1))
  COMP_LINE="${words[*]}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _zelmar_cli
  local got want
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)
  want=$(printf '%s\n' "$@" | sort | xargs)
  if [[ $got != "$want" ]]; then
    echo "'$COMP_LINE': got [$got], want [$want]"
    failures=$((failures + 1))
  fi
}

expect "zelmar-cli " encode decode
expect "zelmar-cli de" decode
expect "zelmar-cli --v" --version --verify
expect "zelmar-cli encode --me" --method --method-name
expect "zelmar-cli decode --" --method --password-file --password-fd --overwrite
expect "zelmar-cli encode --password-fd 3 --pass"
expect "zelmar-cli encode --verify --overwrite --ke" --keep-on-failure
expect "zelmar-cli encode --v" --verify
expect "zelmar-cli encode --ke"
expect "zelmar-cli encode --method " 1 2 3
expect "zelmar-cli encode --method = " 1 2 3
expect "zelmar-cli encode --method =" 1 2 3
expect "zelmar-cli encode --method=" --method=1 --method=2 --method=3
expect "zelmar-cli decode --method 2 --ov" --overwrite
expect "zelmar-cli encode --password-fd "
expect "zelmar-cli encode --password-file re" report.doc
expect "zelmar-cli encode --password-file=re" --password-file=report.doc
expect "zelmar-cli encode --method 2 " report.doc photo.zlm OLD.ZLM -dash.zlm out
expect "zelmar-cli decode --method 2 " photo.zlm OLD.ZLM -dash.zlm out
expect "zelmar-cli decode photo.zlm o" out
expect "zelmar-cli decode -- -" -dash.zlm
expect "zelmar-cli unknown --"

if ((failures)); then
  echo "$failures completion(s) wrong"
  exit 1
fi
echo "completions as expected"
